#include "script/lua/lua_lazy_class.h"

#include "script/lua/lua_core.h"

namespace lua {

namespace {

// Registry keys: the table of lazily published classes, and the metatable of the waiting class
// tables. The table maps a waiting type (the light userdata of its type_info's name) to its class
// table, and the class table to its LazyClass (false while the binding runs).
const char kLazyClassesKey = 0;
const char kLazyMetaKey = 0;

const void* LazyKey(const std::type_info& type) {
    return type.name();
}

// Pushes the table of lazily published classes; false (nothing pushed) while there is none.
bool PushLazyClasses(lua_State* L) {
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, &kLazyClassesKey) == LUA_TTABLE) return true;
    lua_pop(L, 1);
    return false;
}

// Runs the binding of the type named by key once; true when it ran.
bool BindLazyKey(lua_State* L, const void* key) {
    CheckStack(L, 5);
    if (!PushLazyClasses(L)) return false;
    if (lua_rawgetp(L, -1, key) != LUA_TTABLE) {
        lua_pop(L, 2);
        return false;
    }
    lua_pushvalue(L, -1);
    // Not a LazyClass while its binding runs (a lookup from inside it).
    const auto* how = lua_rawget(L, -3) == LUA_TLIGHTUSERDATA
                          ? static_cast<const LazyClass*>(lua_touserdata(L, -1))
                          : nullptr;
    lua_pop(L, 1);
    if (!how) {
        lua_pop(L, 2);
        return false;
    }
    lua_pushboolean(L, 0);
    lua_rawset(L, -3);
    lua_pop(L, 1);
    // The type leaves the list once its binding has run, or failed: a class is never bound twice.
    struct Forget {
        lua_State* L;
        const void* key;
        ~Forget() {
            if (!PushLazyClasses(L)) return;
            lua_rawgetp(L, -1, key);
            lua_pushnil(L);
            lua_rawset(L, -3);
            lua_pushnil(L);
            lua_rawsetp(L, -2, key);
            lua_pop(L, 1);
        }
    } forget{L, key};
    how->bind(L, how->data);
    return true;
}

// Whether the value at idx has the metatable of the waiting class tables.
bool IsWaiting(lua_State* L, int idx) {
    if (!lua_getmetatable(L, idx)) return false;
    lua_rawgetp(L, LUA_REGISTRYINDEX, &kLazyMetaKey);
    const bool waiting = lua_rawequal(L, -1, -2);
    lua_pop(L, 2);
    return waiting;
}

// Binds the class whose table is at 1; true when the table has its class's metatable now.
bool BindTableAtOne(lua_State* L) {
    const int n = Guarded(L, [](lua_State* s) {
        CheckStack(s, 3);
        if (!PushLazyClasses(s)) return 0;
        lua_pushvalue(s, 1);
        lua_rawget(s, -2);
        const auto* how = static_cast<const LazyClass*>(lua_touserdata(s, -1));
        lua_pop(s, 2);
        if (how) BindLazyKey(s, LazyKey(*how->type));
        return 0;
    });
    if (n < 0) RaisePending(L);
    return !IsWaiting(L, 1);
}

// The waiting table's metamethods bind the class, then do what was asked through the class's own.
int LazyIndex(lua_State* L) {
    lua_settop(L, 2);
    if (!BindTableAtOne(L)) {
        lua_rawget(L, 1);
        return 1;
    }
    lua_gettable(L, 1);
    return 1;
}

int LazyNewIndex(lua_State* L) {
    lua_settop(L, 3);
    if (!BindTableAtOne(L)) {
        lua_rawset(L, 1);
        return 0;
    }
    lua_settable(L, 1);
    return 0;
}

int LazyCall(lua_State* L) {
    if (!BindTableAtOne(L)) return luaL_error(L, "attempt to call a table value");
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

void PushLazyMeta(lua_State* L) {
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, &kLazyMetaKey) == LUA_TTABLE) return;
    lua_pop(L, 1);
    lua_createtable(L, 0, 3);
    lua_pushcfunction(L, LazyIndex);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, LazyNewIndex);
    lua_setfield(L, -2, "__newindex");
    lua_pushcfunction(L, LazyCall);
    lua_setfield(L, -2, "__call");
    lua_pushvalue(L, -1);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &kLazyMetaKey);
}

}  // namespace

void ReserveLazyClasses(lua_State* L, int count) {
    CheckStack(L, 2);
    if (PushLazyClasses(L)) {
        lua_pop(L, 1);
        return;
    }
    lua_createtable(L, 0, 2 * count);  // a type and its table for each
    lua_rawsetp(L, LUA_REGISTRYINDEX, &kLazyClassesKey);
}

void PublishLazyClass(lua_State* L, const std::string& name, const LazyClass& how, int fields) {
    CheckStack(L, 6);
    if (!PushLazyClasses(L)) {
        ReserveLazyClasses(L, 1);
        PushLazyClasses(L);
    }
    const int classes = lua_gettop(L);
    lua_createtable(L, 0, fields);  // the class table: the caller's fields go in without a rehash
    PushLazyMeta(L);
    lua_setmetatable(L, -2);
    lua_pushvalue(L, -1);
    lua_rawsetp(L, classes, LazyKey(*how.type));
    lua_pushvalue(L, -1);
    lua_pushlightuserdata(L, const_cast<LazyClass*>(&how));
    lua_rawset(L, classes);
    PublishClassTable(L, name);
    lua_remove(L, classes);
}

bool BindLazyTable(lua_State* L, int idx) {
    idx = lua_absindex(L, idx);
    if (!IsWaiting(L, idx)) return false;
    CheckStack(L, 3);
    if (!PushLazyClasses(L)) return false;
    lua_pushvalue(L, idx);
    lua_rawget(L, -2);
    const auto* how = static_cast<const LazyClass*>(lua_touserdata(L, -1));
    lua_pop(L, 2);
    return how && BindLazyKey(L, LazyKey(*how->type));
}

bool BindLazyClass(lua_State* L, std::type_index type) {
    return BindLazyKey(L, type.name());
}

bool AdoptLazyClassTable(lua_State* L, ClassInfo& cls) {
    if (cls.table != LUA_NOREF) return false;
    CheckStack(L, 3);
    if (!PushLazyClasses(L)) return false;
    const bool waiting = lua_rawgetp(L, -1, cls.type.name()) == LUA_TTABLE;
    lua_remove(L, -2);
    if (!waiting) {
        lua_pop(L, 1);
        return false;
    }
    PrepareClassOnTable(L, cls, false);
    return true;
}

}  // namespace lua
