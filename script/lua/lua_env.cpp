/*
 * Builds a Lua state with its Core, runs chunks and looks up globals in it, and tears both down in
 * order. The constructor stores the Core in the state's extra space, makes the registry tables,
 * then puts SearchLoaders among the package searchers, so require reaches the loaders that
 * AddLoader collects. Accessors go through L(), which throws once Dispose has nulled the Core's
 * state pointer; Tick and Dispose return quietly instead.
 */
#include "script/lua/lua_env.h"

#include "foundation/patch/patch_hook.h"
#include "script/lua/lua_chunk_cache.h"
#include "script/lua/lua_path.h"
#include "script/lua/script_binder.h"

namespace lua {

namespace {

using Loaders = std::vector<LuaEnv::Loader>;

// package.searchers entry: asks the environment's loaders for the module's bytes.
int SearchLoaders(lua_State* L) {
    // The upvalue is the address of the vector the environment owns through a pointer, so loaders
    // added later are seen here as well.
    const auto* loaders = static_cast<const Loaders*>(lua_touserdata(L, lua_upvalueindex(1)));
    std::size_t len = 0;
    const char* name = luaL_checklstring(L, 1, &len);
    std::optional<std::string> bytes;
    const int n = Guarded(L, [&](lua_State*) {
        for (const auto& loader : *loaders) {
            bytes = loader(std::string_view(name, len));
            if (bytes) break;
        }
        return 0;
    });
    if (n < 0) return RaisePending(L);
    if (!bytes) {
        // A searcher that finds nothing returns a string, which require joins into its final error
        // message.
        lua_pushfstring(L, "no loader has '%s'", name);
        return 1;
    }
    int status = LUA_OK;
    {
        // The inner scope and the reset free the name and the bytes before lua_error below, whose
        // long jump would skip their destructors.
        const std::string chunkName = "@" + std::string(name, len);
        status = ChunkCache::Load(L, *bytes, chunkName);
        bytes.reset();
    }
    if (status != LUA_OK) return lua_error(L);  // no C++ object left in this frame
    // The module name goes back as the loader data, which require hands to the chunk as its second
    // argument.
    lua_pushvalue(L, 1);
    return 2;
}

}  // namespace

LuaEnv::LuaEnv(bool standardLibraries) : m_loaders(std::make_unique<Loaders>()) {
    lua_State* L = luaL_newstate();
    if (!L) throw LuaException("cannot create a Lua state");
    m_core = std::make_shared<Core>(L);
    *static_cast<Core**>(lua_getextraspace(L)) = m_core.get();
    if (standardLibraries) luaL_openlibs(L);

    // Weak values keep the cache from holding an object alive: once scripts drop a userdata, the
    // collector may take it and its entry.
    lua_newtable(L);
    lua_newtable(L);
    lua_pushstring(L, "v");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    m_core->objectCache = luaL_ref(L, LUA_REGISTRYINDEX);

    lua_newtable(L);
    lua_pushvalue(L, -1);
    lua_setglobal(L, kClassRoot);
    m_core->classRoot = luaL_ref(L, LUA_REGISTRYINDEX);

    // The loaders come right after package.preload, where the native modules are.
    luaL_requiref(L, LUA_LOADLIBNAME, luaopen_package, 0);
    lua_getfield(L, -1, "searchers");
    const lua_Integer count = static_cast<lua_Integer>(lua_rawlen(L, -1));
    // Entries move up from the end so that none is overwritten: with four searchers, 4 goes to 5,
    // 3 to 4, 2 to 3, and slot 2 is free.
    for (lua_Integer i = count; i >= 2; --i) {
        lua_rawgeti(L, -1, i);
        lua_rawseti(L, -2, i + 1);
    }
    lua_pushlightuserdata(L, m_loaders.get());
    lua_pushcclosure(L, SearchLoaders, 1);
    lua_rawseti(L, -2, 2);
    lua_pop(L, 2);
    if (!standardLibraries) {
        // A bare state still has require, which luaopen_package sets as a global, but no package
        // table.
        lua_pushnil(L);
        lua_setglobal(L, LUA_LOADLIBNAME);
    }
    m_binder = std::make_unique<ScriptBinder>(L);
}

LuaEnv::~LuaEnv() {
    Dispose();
}

lua_State* LuaEnv::L() const {
    if (IsDisposed()) throw LuaException("the Lua environment is disposed");
    return m_core->L;
}

void LuaEnv::AddLoader(Loader loader) {
    // Called only for its throw on a disposed environment.
    L();
    m_loaders->push_back(std::move(loader));
}

void LuaEnv::AddModule(const std::string& name, lua_CFunction open) {
    lua_State* s = L();
    CheckStack(s, 3);
    luaL_getsubtable(s, LUA_REGISTRYINDEX, LUA_PRELOAD_TABLE);
    lua_pushcfunction(s, open);
    lua_setfield(s, -2, name.c_str());
    lua_pop(s, 1);
}

std::vector<LuaRef> LuaEnv::DoString(std::string_view text, std::string_view chunkName) {
    lua_State* s = L();
    CheckStack(s, 3);
    const int top = lua_gettop(s);
    const std::string name = "@" + std::string(chunkName);
    if (ChunkCache::Load(s, text, name) != LUA_OK) {
        // The text is copied first, because Lua may free its string once settop drops it.
        std::string message = lua_tostring(s, -1);
        lua_settop(s, top);
        throw LuaException(message);
    }
    ProtectedCall(s, 0, LUA_MULTRET);
    std::vector<LuaRef> results;
    for (int i = top + 1; i <= lua_gettop(s); ++i)
        results.emplace_back(s, i);
    lua_settop(s, top);
    return results;
}

// Pushes exactly one value, replacing each parent by its child: "A.b" goes from globals to A to
// A.b. A non-table on the way gives nil, and an empty path gives the globals table itself. The
// caller provides the stack slots.
void PushRawPath(lua_State* s, std::string_view path) {
    lua_pushglobaltable(s);
    while (!path.empty()) {
        const auto dot = path.find('.');
        const std::string_view part = path.substr(0, dot);
        if (lua_type(s, -1) != LUA_TTABLE) {
            lua_pop(s, 1);
            lua_pushnil(s);
            return;
        }
        lua_pushlstring(s, part.data(), part.size());
        lua_rawget(s, -2);
        lua_remove(s, -2);
        path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
    }
}

LuaRef LuaEnv::Global(std::string_view path) const {
    lua_State* s = L();
    CheckStack(s, 3);
    const int top = lua_gettop(s);
    PushRawPath(s, path);
    LuaRef value(s, -1);
    lua_settop(s, top);
    return value;
}

ScriptBinder& LuaEnv::Binder() {
    L();
    return *m_binder;
}

void LuaEnv::FullGc() {
    lua_gc(L(), LUA_GCCOLLECT);
}

void LuaEnv::Tick() {
    if (IsDisposed()) return;
    ++m_ticks;
    lua_gc(L(), LUA_GCSTEP, 0);
}

void LuaEnv::Dispose() {
    // A second call does nothing, so the destructor may follow an explicit Dispose.
    if (IsDisposed()) return;
    for (Rw::Patch::SlotBase* slot : m_core->hooks)
        slot->Clear();
    m_core->hooks.clear();
    lua_State* s = m_core->L;
    // Values released while closing need not leave the registry.
    m_core->L = nullptr;
    lua_close(s);
    // These maps are emptied only after the close, as finalizers run by lua_close can still reach
    // the Core.
    m_core->classes.clear();
    m_core->interfaces.clear();
    m_core->delegates.clear();
    m_core->eventListeners.clear();
    m_binder.reset();
}

}  // namespace lua
