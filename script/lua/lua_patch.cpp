#include "script/lua/lua_patch.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "foundation/patch/class_name.h"
#include "foundation/patch/patch_hook.h"
#include "script/lua/lua_ref.h"
#include "script/lua/lua_types.h"
#include "util/p.h"

namespace lua {

namespace {

using Rw::Patch::Frame;
using Rw::Patch::ParamInfo;
using Rw::Patch::Value;

struct SlotKey {
    std::string className;
    std::string operation;
    int overload = 0;
    int next = 0;  // index of the argument after the key

    std::string Text() const { return className + "." + operation + "#" + std::to_string(overload); }
};

SlotKey ReadKey(lua_State* L, bool constructor) {
    SlotKey key;
    key.className = std::string(ToText(L, 1));
    int idx = 2;
    if (constructor) {
        key.operation = ".ctor";
    } else {
        key.operation = std::string(ToText(L, 2));
        idx = 3;
    }
    if (lua_isinteger(L, idx)) {
        key.overload = static_cast<int>(lua_tointeger(L, idx));
        ++idx;
    }
    key.next = idx;
    return key;
}

const TypeOps& OpsFor(const ParamInfo& info, const std::string& what) {
    const TypeOps* ops = FindTypeOps(*info.type);
    if (!ops)
        throw LuaException("patch: no Lua converter for " + Rw::Tool::ClassName(*info.type) + " (" + what +
                           ")");
    return *ops;
}

// A Lua function set as the generic hook of one slot.
class LuaHook {
public:
    LuaHook(lua_State* L, int idx, const Rw::Patch::SlotBase& slot, std::string what)
        : m_fn(L, idx),
          m_what(std::move(what)),
          m_params(slot.Params().begin(), slot.Params().end()),
          m_self(slot.SelfInfo()),
          m_result(slot.ResultInfo()) {
        m_selfOps = &OpsFor(m_self, "instance of " + m_what);
        for (std::size_t i = 0; i < m_params.size(); ++i)
            m_ops.push_back(&OpsFor(m_params[i], "argument " + std::to_string(i + 1) + " of " + m_what));
        if (*m_result.type != typeid(void)) m_resultOps = &OpsFor(m_result, "result of " + m_what);
    }

    void operator()(Frame& frame) const {
        if (m_fn.IsNil()) return;  // the environment is gone: the null or zero result
        lua_State* L = m_fn.State();
        const int top = lua_gettop(L);
        try {
            CheckStack(L, static_cast<int>(m_params.size()) + 4);
            m_fn.Push(L);
            if (frame.Self().address) {
                m_selfOps->push(L, frame.Self().address, true);
            } else {
                lua_pushnil(L);
            }
            const auto args = frame.Args();
            for (std::size_t i = 0; i < args.size(); ++i)
                m_ops[i]->push(L, args[i].address, m_params[i].byRef);
            ProtectedCall(L, static_cast<int>(args.size()) + 1, m_resultOps ? 1 : 0);
            if (m_resultOps) {
                void* address = nullptr;
                const std::shared_ptr<void> keep = m_resultOps->read(L, top + 1, true, &address);
                frame.Return(Value{m_result.type, address, false});
            }
        } catch (const std::exception& e) {
            P::LogError("patch hook " + m_what + " failed: " + e.what());
        }
        lua_settop(L, top);
    }

private:
    LuaRef m_fn;
    std::string m_what;
    std::vector<ParamInfo> m_params;
    ParamInfo m_self;
    ParamInfo m_result;
    const TypeOps* m_selfOps = nullptr;
    std::vector<const TypeOps*> m_ops;
    const TypeOps* m_resultOps = nullptr;
};

void SetHook(lua_State* L, Rw::Patch::SlotBase* slot, const SlotKey& key, int fnIndex) {
    if (!slot) throw LuaException("patch: no patch slot " + key.Text());
    if (lua_isnoneornil(L, fnIndex)) {
        slot->Clear();
        return;
    }
    if (lua_type(L, fnIndex) != LUA_TFUNCTION)
        throw LuaException("patch: the hook of " + key.Text() + " must be a function or nil, got " +
                           KindName(L, fnIndex));
    auto hook = std::make_shared<LuaHook>(L, fnIndex, *slot, key.Text());
    slot->SetGeneric([hook](Frame& frame) { (*hook)(frame); });
    auto& hooks = Core::Of(L).hooks;
    if (std::find(hooks.begin(), hooks.end(), slot) == hooks.end()) hooks.push_back(slot);
}

int Set(lua_State* L) {
    const SlotKey key = ReadKey(L, false);
    SetHook(L, Rw::Patch::Registry::Instance().Find(key.className, key.operation, key.overload), key,
            key.next);
    return 0;
}

int SetConstructor(lua_State* L) {
    const SlotKey key = ReadKey(L, true);
    SetHook(L, Rw::Patch::Registry::Instance().FindConstructor(key.className, key.overload), key, key.next);
    return 0;
}

int ClearHook(lua_State* L) {
    const SlotKey key = ReadKey(L, false);
    lua_settop(L, key.next - 1);
    SetHook(L, Rw::Patch::Registry::Instance().Find(key.className, key.operation, key.overload), key,
            key.next);
    return 0;
}

struct ResultSink {
    lua_State* L;
    const TypeOps* ops;
    bool byRef;

    static void Push(void* context, const Value& result) {
        auto* sink = static_cast<ResultSink*>(context);
        sink->ops->push(sink->L, result.address, sink->byRef);
    }
};

int CallBase(lua_State* L) {
    const auto* stub = static_cast<const Rw::Patch::BaseStubBase*>(lua_touserdata(L, lua_upvalueindex(1)));
    const std::string what = lua_tostring(L, lua_upvalueindex(2));
    const auto params = stub->Params();
    const TypeOps& selfOps = OpsFor(stub->SelfInfo(), "instance of " + what);
    std::vector<std::shared_ptr<void>> keep;
    std::vector<Value> args;
    Value self;
    int current = 1;
    try {
        void* address = nullptr;
        keep.push_back(selfOps.read(L, 1, true, &address));
        self = Value{stub->SelfInfo().type, address, false};
        for (std::size_t i = 0; i < params.size(); ++i) {
            current = static_cast<int>(i) + 2;
            const TypeOps& ops = OpsFor(params[i], "argument " + std::to_string(i + 1) + " of " + what);
            keep.push_back(ops.read(L, current, params[i].byRef, &address));
            args.push_back(Value{params[i].type, address, false});
        }
    } catch (const ArgError& e) {
        if (current == 1) throw LuaException("bad self to '" + what + "' (" + e.what() + ")");
        throw LuaException("bad argument #" + std::to_string(current - 1) + " to '" + what + "' (" +
                           e.what() + ")");
    }
    const Rw::Patch::ParamInfo& result = stub->ResultInfo();
    ResultSink sink{L, nullptr, result.byRef};
    if (*result.type != typeid(void)) sink.ops = &OpsFor(result, "result of " + what);
    CheckStack(L, 2);
    Frame frame(self, args, *result.type, &ResultSink::Push, &sink);
    stub->Invoke(frame);
    return frame.Returned() ? 1 : 0;
}

int Base(lua_State* L) {
    const SlotKey key = ReadKey(L, false);
    const auto* stub = Rw::Patch::Registry::Instance().FindBase(key.className, key.operation, key.overload);
    if (!stub) throw LuaException("patch: no base call " + key.Text());
    lua_pushlightuserdata(L, const_cast<Rw::Patch::BaseStubBase*>(stub));
    lua_pushstring(L, ("base " + key.Text()).c_str());
    lua_pushcclosure(L, Protect<CallBase>, 2);
    return 1;
}

}  // namespace

int OpenPatch(lua_State* L) {
    const luaL_Reg functions[] = {{"set", Protect<Set>},
                                  {"ctor", Protect<SetConstructor>},
                                  {"clear", Protect<ClearHook>},
                                  {"base", Protect<Base>},
                                  {nullptr, nullptr}};
    luaL_newlib(L, functions);
    return 1;
}

}  // namespace lua
