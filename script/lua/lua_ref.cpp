#include "script/lua/lua_ref.h"

#include "script/lua/lua_class.h"

namespace lua {

LuaRef::LuaRef(lua_State* L, int idx) : m_core(Core::Of(L).shared_from_this()) {
    lua_pushvalue(L, idx);
    m_ref = luaL_ref(L, LUA_REGISTRYINDEX);
}

LuaRef::LuaRef(const LuaRef& other) : m_core(other.m_core) {
    if (m_core && m_core->L && other.m_ref != LUA_NOREF && other.m_ref != LUA_REFNIL) {
        lua_rawgeti(m_core->L, LUA_REGISTRYINDEX, other.m_ref);
        m_ref = luaL_ref(m_core->L, LUA_REGISTRYINDEX);
    } else {
        m_ref = other.m_ref;
    }
}

LuaRef::LuaRef(LuaRef&& other) noexcept : m_core(std::move(other.m_core)), m_ref(other.m_ref) {
    other.m_ref = LUA_NOREF;
}

LuaRef& LuaRef::operator=(LuaRef other) noexcept {
    std::swap(m_core, other.m_core);
    std::swap(m_ref, other.m_ref);
    return *this;
}

LuaRef::~LuaRef() {
    if (m_core && m_core->L) luaL_unref(m_core->L, LUA_REGISTRYINDEX, m_ref);
}

int LuaRef::Type() const {
    if (!m_core || !m_core->L) return LUA_TNIL;
    const int type = lua_rawgeti(m_core->L, LUA_REGISTRYINDEX, m_ref);
    lua_pop(m_core->L, 1);
    return type;
}

const void* LuaRef::Pointer() const {
    if (!m_core || !m_core->L) return nullptr;
    lua_rawgeti(m_core->L, LUA_REGISTRYINDEX, m_ref);
    const int type = lua_type(m_core->L, -1);
    const void* p =
        type == LUA_TTABLE || type == LUA_TFUNCTION || type == LUA_TUSERDATA || type == LUA_TTHREAD
            ? lua_topointer(m_core->L, -1)
            : nullptr;
    lua_pop(m_core->L, 1);
    return p;
}

void LuaRef::Push(lua_State* L) const {
    if (!m_core || !m_core->L || m_ref == LUA_NOREF) {
        lua_pushnil(L);
        return;
    }
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_ref);
}

lua_State* LuaRef::State() const {
    if (!m_core || !m_core->L) throw LuaException("the Lua environment is gone");
    return m_core->L;
}

LuaRef LuaRef::Get(std::string_view key) const {
    lua_State* L = State();
    CheckStack(L, 3);
    Push(L);
    if (lua_type(L, -1) == LUA_TTABLE) {
        lua_pushlstring(L, key.data(), key.size());
        lua_rawget(L, -2);
    } else {
        lua_pushnil(L);
    }
    LuaRef value(L, -1);
    lua_pop(L, 2);
    return value;
}

std::vector<LuaRef> LuaRef::CallArray(std::span<const LuaRef> args) const {
    lua_State* L = State();
    CheckStack(L, static_cast<int>(args.size()) + 3);
    const int top = lua_gettop(L);
    Push(L);
    for (const LuaRef& a : args)
        a.Push(L);
    ProtectedCall(L, static_cast<int>(args.size()), LUA_MULTRET);
    std::vector<LuaRef> results;
    for (int i = top + 1; i <= lua_gettop(L); ++i)
        results.emplace_back(L, i);
    lua_settop(L, top);
    return results;
}

std::vector<LuaRef> LuaRef::Values() const {
    std::vector<LuaRef> values;
    if (!IsTable()) return values;
    lua_State* L = State();
    if (!lua_checkstack(L, 3)) return values;
    Push(L);
    const int idx = lua_gettop(L);
    lua_pushnil(L);
    while (lua_next(L, idx)) {
        values.emplace_back(L, -1);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return values;
}

std::vector<LuaRef> LuaRef::Items() const {
    std::vector<LuaRef> items;
    if (!IsTable()) return items;
    lua_State* L = State();
    if (!lua_checkstack(L, 2)) return items;
    Push(L);
    const lua_Unsigned n = lua_rawlen(L, -1);
    items.reserve(static_cast<std::size_t>(n));
    for (lua_Unsigned i = 1; i <= n; ++i) {
        lua_rawgeti(L, -1, static_cast<lua_Integer>(i));
        items.emplace_back(L, -1);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return items;
}

}  // namespace lua
