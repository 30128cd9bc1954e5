#pragma once
// One Lua 5.4 environment: the state, module loaders that map a module name to its bytes, native
// modules by name, chunks run under a chunk name, lookups of global tables and functions, calls,
// collection and disposal. Main thread only.

#include <lua.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "script/lua/lua_core.h"
#include "script/lua/lua_ref.h"
#include "script/lua/lua_stack.h"

class ScriptBinder;

namespace lua {

class LuaEnv {
public:
    // Bytes of a module by its name ("Common/entry"), or nothing when this loader has none.
    using Loader = std::function<std::optional<std::string>(std::string_view name)>;

    // With the standard libraries unless told otherwise.
    explicit LuaEnv(bool standardLibraries = true);
    ~LuaEnv();
    LuaEnv(const LuaEnv&) = delete;
    LuaEnv& operator=(const LuaEnv&) = delete;

    // The state; throws LuaException once disposed.
    lua_State* L() const;
    bool IsDisposed() const { return !m_core || !m_core->L; }

    // `require` asks the loaders in the order added, after the native modules.
    void AddLoader(Loader loader);
    // A native module: require(name) calls open, which pushes the module.
    void AddModule(const std::string& name, lua_CFunction open);

    // Runs text as one chunk named chunkName (messages read "chunkName:line:"); answers its results.
    // Precompiled chunks are refused: bytecode is not checked by the VM.
    std::vector<LuaRef> DoString(std::string_view text, std::string_view chunkName);
    // A global by dotted path ("AttrMgr", "AttrMgr.getAttrTypeByLuaKey_cs"); nil when missing.
    LuaRef Global(std::string_view path) const;
    // Sets a global to a value by the value rule.
    template <class T>
    void SetGlobal(const std::string& name, T&& value) {
        lua_State* s = L();
        CheckStack(s, 3);
        lua_pushglobaltable(s);
        lua_pushlstring(s, name.data(), name.size());
        Push(s, std::forward<T>(value));
        lua_rawset(s, -3);  // raw: no metamethod of the script may raise here
        lua_pop(s, 1);
    }
    // A value by the value rule, held from C++.
    template <class T>
    LuaRef Make(T&& value) const {
        lua_State* s = L();
        CheckStack(s, 2);
        Push(s, std::forward<T>(value));
        LuaRef ref(s, -1);
        lua_pop(s, 1);
        return ref;
    }

    // The binder that puts C++ classes into this environment.
    ScriptBinder& Binder();

    void FullGc();
    // The periodic tick, once a frame: one incremental step of the collector. Counts the ticks.
    void Tick();
    long long TickCount() const { return m_ticks; }
    // Clears the hooks this environment set, closes the state; LuaRefs read nil afterwards.
    void Dispose();

private:
    std::shared_ptr<Core> m_core;
    std::unique_ptr<std::vector<Loader>> m_loaders;
    std::unique_ptr<ScriptBinder> m_binder;
    long long m_ticks = 0;
};

}  // namespace lua
