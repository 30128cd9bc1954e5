#include "script/script_links.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <lua.hpp>

#include "foundation/mono/timer_service.h"
#include "script/lua/lua_exception.h"
#include "script/lua/lua_value.h"
#include "script/script_call.h"
#include "script/script_messages.h"
#include "script/zlua_mgr.h"

namespace {

// Runs a script call; an error is heard by the sink, then goes on to the caller.
template <class F>
decltype(auto) Reported(const ScriptErrorSink& onError, F&& call) {
    try {
        return call();
    } catch (const std::exception& e) {
        if (onError) onError(e);
        throw;
    }
}

}  // namespace

// The interned name strings of one environment, by name (a handful: the service's three tables),
// each held by a registry reference of its own.
struct LuaUpdateBinder::GlobalKeys {
    struct Key {
        std::string name;
        int ref = LUA_NOREF;  // none for a dotted path, which is never looked up as one name
        bool plain = true;
    };
    std::shared_ptr<lua::Core> core;  // the environment they belong to, kept while they are held
    std::vector<Key> keys;

    GlobalKeys() = default;
    GlobalKeys(const GlobalKeys&) = delete;
    GlobalKeys& operator=(const GlobalKeys&) = delete;
    ~GlobalKeys() { Forget(); }

    void Forget() {
        if (core && core->L)
            for (const Key& k : keys)
                if (k.ref != LUA_NOREF) luaL_unref(core->L, LUA_REGISTRYINDEX, k.ref);
        keys.clear();
        core.reset();
    }
    // Makes the keys those of L's environment: the ones of another are let go.
    void Enter(lua_State* L) {
        lua::Core& current = lua::Core::Of(L);
        if (&current == core.get()) return;
        Forget();
        core = current.shared_from_this();
    }
    // The key of a name in the entered environment, made on first use.
    const Key& Find(lua_State* L, std::string_view global) {
        for (const Key& k : keys)
            if (SameText(k.name, global)) return k;
        Key made{std::string(global), LUA_NOREF, global.find('.') == std::string_view::npos};
        if (made.plain) {
            lua::CheckStack(L, 1);
            lua_pushlstring(L, global.data(), global.size());
            made.ref = luaL_ref(L, LUA_REGISTRYINDEX);
        }
        keys.push_back(std::move(made));
        return keys.back();
    }
    // Pushes the name as a string of L's environment.
    void Push(lua_State* L, std::string_view global) {
        Enter(L);
        lua_rawgeti(L, LUA_REGISTRYINDEX, Find(L, global).ref);
    }

    // a == b; texts of 8 to 16 bytes (the service's names) compared as two words each, in line.
    static bool SameText(std::string_view a, std::string_view b) {
        const std::size_t n = a.size();
        if (n != b.size()) return false;
        if (n < 8 || n > 16) return a == b;
        std::uint64_t a0, a1, b0, b1;
        std::memcpy(&a0, a.data(), 8);
        std::memcpy(&b0, b.data(), 8);
        std::memcpy(&a1, a.data() + n - 8, 8);
        std::memcpy(&b1, b.data() + n - 8, 8);
        return ((a0 ^ b0) | (a1 ^ b1)) == 0;
    }
};

namespace {

// Whether the global of that name is a table, read without making a reference to it.
bool IsGlobalTable(lua_State* L, std::string_view global, LuaUpdateBinder::GlobalKeys* keys) {
    if (!lua_checkstack(L, 3)) return false;
    lua_pushglobaltable(L);
    if (keys) {
        keys->Push(L, global);
    } else {
        lua_pushlstring(L, global.data(), global.size());
    }
    const bool table = lua_rawget(L, -2) == LUA_TTABLE;
    lua_pop(L, 2);
    return table;
}

lua::LuaRef TableOf(ZluaMgr& mgr, std::string_view global, LuaUpdateBinder::GlobalKeys* keys = nullptr) {
    lua::LuaEnv* env = mgr.LuaEnv();
    if (!env || env->IsDisposed()) return {};
    // The timer service asks every frame for tables most script sets never define: those are
    // answered by a look at the global's type alone.
    if (global.find('.') == std::string_view::npos && !IsGlobalTable(env->L(), global, keys)) return {};
    lua::LuaRef table = env->Global(global);
    return table.IsTable() ? table : lua::LuaRef();
}

// One bound update table. A restart of the scripts replaces the environment: the table of the
// closed one reads nil, so the next call drops it and binds the global of the new environment
// (skipping the call while the new one has none yet).
class BoundTable {
public:
    BoundTable(ZluaMgr& mgr, std::string_view global, lua::LuaRef table, ScriptErrorSink onError)
        : m_mgr(mgr), m_global(global), m_table(std::move(table)), m_onError(std::move(onError)) {}

protected:
    // `op` is one of the operations' literal names: Lua knows its string by the text's address.
    template <class... A>
    void Invoke(const char* op, A... args) {
        // While the environment lives, the table's reference is read once for the look and the call.
        lua_State* L = m_table.LiveState();
        if (L && lua_checkstack(L, kRoom<A...>)) {
            bool called = false;
            Reported(m_onError, [&] { called = CallIfBound(L, op, args...); });
            if (called) return;
        }
        if (m_table.IsNil()) {
            m_table = TableOf(m_mgr, m_global);
            if (m_table.IsNil()) return;
        }
        Reported(m_onError, [&] { Call(op, args...); });
    }

private:
    template <class... A>
    static constexpr int kRoom = static_cast<int>(sizeof...(A)) + 5;

    // m_table[op](m_table, args...) as LuaRef::Invoke makes it (the raw field, which must be a
    // function), on the stack: no reference to the function. (The name is pushed each call: a
    // reference kept to it held the closed environments of earlier runs. lua_pushstring finds a
    // literal's string in the state's cache by its address, without hashing the text.)
    template <class... A>
    void Call(const char* op, A... args) {
        lua_State* L = m_table.State();
        lua::CheckStack(L, kRoom<A...>);
        const int top = lua_gettop(L);
        m_table.Push(L);
        CallPushed(L, top, op, args...);
    }
    // The same on L, which has the room, when the table reads other than nil; false, the stack as
    // it was, when it reads nil.
    template <class... A>
    bool CallIfBound(lua_State* L, const char* op, A... args) {
        const int top = lua_gettop(L);
        m_table.Push(L);
        if (lua_type(L, -1) == LUA_TNIL) {
            lua_settop(L, top);
            return false;
        }
        CallPushed(L, top, op, args...);
        return true;
    }
    // The call with the table pushed above `top`.
    template <class... A>
    static void CallPushed(lua_State* L, int top, const char* op, A... args) {
        lua_pushstring(L, op);
        if (lua_rawget(L, -2) != LUA_TFUNCTION) {
            lua_settop(L, top);
            throw lua::LuaException("script table has no operation '" + std::string(op) + "'");
        }
        lua_insert(L, -2);  // the function, then the table as its self
        (lua::Push(L, args), ...);
        lua::ProtectedCall(L, static_cast<int>(sizeof...(A)) + 1, 0);
    }

    ZluaMgr& m_mgr;
    std::string m_global;
    lua::LuaRef m_table;
    ScriptErrorSink m_onError;
};

class LuaUpdateTable final : public ILuaUpdate, BoundTable {
public:
    using BoundTable::BoundTable;
    void Update(float dt) override { Invoke("Update", dt); }
    void OnPause(bool isPause) override { Invoke("OnPause", isPause); }
};

class LuaLateUpdateTable final : public ILuaLateUpdate, BoundTable {
public:
    using BoundTable::BoundTable;
    void Update(float dt) override { Invoke("Update", dt); }
};

class LuaFixedUpdateTable final : public ILuaFixedUpdate, BoundTable {
public:
    using BoundTable::BoundTable;
    void Update(float dt) override { Invoke("Update", dt); }
};

template <class Table>
std::unique_ptr<Table> Bind(ZluaMgr& mgr, std::string_view global, const ScriptErrorSink& onError,
                            LuaUpdateBinder::GlobalKeys& keys) {
    lua::LuaRef table = TableOf(mgr, global, &keys);
    if (table.IsNil()) return nullptr;
    return std::make_unique<Table>(mgr, global, std::move(table), onError);
}

}  // namespace

ScriptMessenger::ScriptMessenger(ZluaMgr& mgr, std::function<void(std::string_view)> onFire,
                                 ScriptErrorSink onError)
    : m_mgr(mgr), m_onFire(std::move(onFire)), m_onError(std::move(onError)) {}

void ScriptMessenger::FirLuaMsg(std::string_view id, const Rw::Reflection::ValueList& args) {
    if (m_onFire) m_onFire(id);
    lua::LuaEnv* env = m_mgr.LuaEnv();
    if (!env || env->IsDisposed()) {
        m_mgr.FirLuaMsg(id, {});  // nothing happens before Init
        return;
    }
    Reported(m_onError, [&] { ScriptMessages::FireValues(m_mgr, id, args); });
}

LuaUpdateBinder::LuaUpdateBinder(ZluaMgr& mgr, ScriptErrorSink onError)
    : m_mgr(mgr), m_onError(std::move(onError)), m_keys(std::make_unique<GlobalKeys>()) {}

LuaUpdateBinder::~LuaUpdateBinder() = default;

std::unique_ptr<ILuaUpdate> LuaUpdateBinder::BindLuaUpdate(std::string_view global) {
    return Bind<LuaUpdateTable>(m_mgr, global, m_onError, *m_keys);
}

std::unique_ptr<ILuaLateUpdate> LuaUpdateBinder::BindLuaLateUpdate(std::string_view global) {
    return Bind<LuaLateUpdateTable>(m_mgr, global, m_onError, *m_keys);
}

std::unique_ptr<ILuaFixedUpdate> LuaUpdateBinder::BindLuaFixedUpdate(std::string_view global) {
    return Bind<LuaFixedUpdateTable>(m_mgr, global, m_onError, *m_keys);
}

void LuaUpdateBinder::BindMissing(const Missing& tables) {
    lua::LuaEnv* env = m_mgr.LuaEnv();
    if (!env || env->IsDisposed()) return;
    lua_State* L = env->L();
    if (!lua_checkstack(L, 4)) {
        ILuaUpdateBinder::BindMissing(tables);
        return;
    }
    // Each missing table is judged and bound in turn as the single call does it, the global table
    // pushed once for all and the values looked at left above it until the end (a dotted path is
    // left to the single call).
    const int top = lua_gettop(L);
    lua_pushglobaltable(L);
    GlobalKeys& keys = *m_keys;
    keys.Enter(L);
    const auto found = [&](std::string_view global) {
        const GlobalKeys::Key& key = keys.Find(L, global);
        if (!key.plain) return true;
        lua_rawgeti(L, LUA_REGISTRYINDEX, key.ref);
        return lua_rawget(L, top + 1) == LUA_TTABLE;
    };
    if (!tables.update && found(tables.updateGlobal)) tables.update = BindLuaUpdate(tables.updateGlobal);
    if (!tables.late && found(tables.lateGlobal)) tables.late = BindLuaLateUpdate(tables.lateGlobal);
    if (!tables.fixed && found(tables.fixedGlobal)) tables.fixed = BindLuaFixedUpdate(tables.fixedGlobal);
    lua_settop(L, top);
}

std::vector<std::string> ScriptNetLink::LuaLogReceive(std::span<const CmdData> commands) {
    // A copy the scripts own: the service's batch is gone once the call returns.
    std::vector<CmdData> copy(commands.begin(), commands.end());
    return ScriptCall::On<std::vector<std::string>>(m_mgr, "BattleService", "LuaLogReceive", std::move(copy));
}

void ScriptChunkRunner::DoString(std::string_view chunk, std::string_view chunkName) {
    lua::LuaEnv* env = m_mgr.LuaEnv();
    if (!env || env->IsDisposed()) throw lua::LuaException("the script environment is not started");
    env->DoString(chunk, chunkName);
}

bool ScriptPoolRuntime::HasRuntime() const {
    const lua::LuaEnv* env = m_mgr.LuaEnv();
    return env && !env->IsDisposed();
}

void ScriptPoolRuntime::Tick() {
    if (!HasRuntime()) return;
    lua_gc(m_mgr.LuaEnv()->L(), LUA_GCSTEP, 0);
}

bool ScriptPoolRuntime::HasFunction(std::string_view name) const {
    if (!HasRuntime()) return false;
    return m_mgr.LuaEnv()->Global(name).IsFunction();
}

void ScriptPoolRuntime::CallFunction(std::string_view name) {
    if (!HasRuntime()) return;
    const lua::LuaRef fn = m_mgr.LuaEnv()->Global(name);
    if (!fn.IsFunction()) return;
    Reported(m_onError, [&] { fn.Call<void>(); });
}

void InstallScriptLinks(ZluaMgr& mgr, ScriptErrorSink onError) {
    PoolManagerLinks::SetScriptRuntime(std::make_shared<ScriptPoolRuntime>(mgr, onError));
    TimerService::SetLuaUpdateBinder(std::make_shared<LuaUpdateBinder>(mgr, std::move(onError)));
    NetScriptLinks::SetLink(std::make_shared<ScriptNetLink>(mgr));
    ScriptChunkLinks::SetRunner(std::make_shared<ScriptChunkRunner>(mgr));
}

void UninstallScriptLinks() {
    PoolManagerLinks::SetScriptRuntime(nullptr);
    TimerService::SetLuaUpdateBinder(nullptr);
    NetScriptLinks::SetLink(nullptr);
    ScriptChunkLinks::SetRunner(nullptr);
}
