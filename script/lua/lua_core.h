#pragma once
// What one Lua state keeps on the C++ side: its classes, the identity caches of objects and
// delegates, the hooks it set, and the error text waiting to be raised. Reached from any
// lua_State* of the environment through the state's extra space.

#include <lua.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "script/lua/lua_exception.h"

namespace Rw::Patch {
class SlotBase;
}

namespace lua {

struct ClassInfo;

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>()(s); }
};
template <class V>
using StringMap = std::unordered_map<std::string, V, StringHash, std::equal_to<>>;

struct Core : std::enable_shared_from_this<Core> {
    explicit Core(lua_State* state);
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;
    ~Core();

    lua_State* L;  // null once the environment is disposed

    std::unordered_map<std::type_index, std::unique_ptr<ClassInfo>> classes;
    // Factories that wrap a script table as a C++ interface, by interface type.
    std::unordered_map<std::type_index, std::function<std::shared_ptr<void>(lua_State*, int)>> interfaces;
    // One callable per (Lua function, delegate signature), so equal functions give equal delegates.
    std::map<std::pair<const void*, std::type_index>, std::weak_ptr<void>> delegates;
    // Live script callables by their identity address: a delegate made from a Lua function goes
    // back to Lua as that function.
    std::unordered_map<const void*, int> callableFunctions;
    // Lua listeners of engine events: (event, function) -> listener ids, last added last.
    std::map<std::pair<const void*, const void*>, std::vector<std::uint64_t>> eventListeners;
    std::vector<Rw::Patch::SlotBase*> hooks;
    std::string pendingError;
    int objectCache = LUA_NOREF;  // weak-valued table: object identity -> its userdata
    int classRoot = LUA_NOREF;    // the global root table of bound classes

    static Core& Of(lua_State* L) { return **static_cast<Core**>(lua_getextraspace(L)); }
    // The class of a C++ type, made empty (named after the type) on first use.
    ClassInfo& ClassFor(std::type_index type, std::string_view scriptName);
    const ClassInfo* FindClass(std::type_index type) const {
        auto it = classes.find(type);
        return it == classes.end() ? nullptr : it->second.get();
    }
};

// Name of the global table under which bound classes appear ("CS.Rw.Mono.UpdateManager").
inline constexpr const char* kClassRoot = "CS";

// The kind of a Lua value for messages: "nil", "integer", "number", "string", a class name, ...
std::string KindName(lua_State* L, int idx);

// Calls the function below nargs arguments on the stack under a traceback handler; a Lua error
// becomes a LuaException carrying message and traceback. Leaves nresults values on success and
// nothing on failure.
void ProtectedCall(lua_State* L, int nargs, int nresults);

// Runs body, a C++ step of a lua_CFunction; a C++ exception it throws becomes a Lua error raised
// only once body's frames are gone. Body returns the number of results it pushed.
template <class Body>
int Guarded(lua_State* L, Body&& body) {
    int results = -1;
    try {
        results = body(L);
    } catch (const std::exception& e) {
        Core::Of(L).pendingError = e.what();
    } catch (...) {
        Core::Of(L).pendingError = "unknown C++ exception";
    }
    return results;
}
// Raises the error that Guarded kept (no C++ frame of the call is left).
int RaisePending(lua_State* L);

// A lua_CFunction made from `int F(lua_State*)` that may throw C++ exceptions.
template <int (*F)(lua_State*)>
int Protect(lua_State* L) {
    const int n = Guarded(L, F);
    return n < 0 ? RaisePending(L) : n;
}

// Makes sure n more stack slots exist, or throws.
inline void CheckStack(lua_State* L, int n) {
    if (!lua_checkstack(L, n)) throw LuaException("Lua stack overflow");
}

// Restores the stack top on scope exit.
class StackGuard {
public:
    explicit StackGuard(lua_State* L) : m_L(L), m_top(lua_gettop(L)) {}
    ~StackGuard() { lua_settop(m_L, m_top); }
    StackGuard(const StackGuard&) = delete;
    StackGuard& operator=(const StackGuard&) = delete;

private:
    lua_State* m_L;
    int m_top;
};

}  // namespace lua
