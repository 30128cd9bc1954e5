// Host lists seen from Lua: list[i] (0-based, as in C++), #list, list.Count, list:Add(v),
// list:RemoveAt(i), list:Clear(). The Lua value points at the C++ vector; changes go both ways.
#include "script/lua/lua_stack.h"

namespace lua {

namespace {

// The operations take their list from argument 1; a value with no userdata pointer ends in an
// exception before box.ops is read.
ListBox& CheckedList(lua_State* L) {
    auto* box = static_cast<ListBox*>(lua_touserdata(L, 1));
    if (!box) throw LuaException("list operation without a list");
    return *box;
}

// The index must lie in 0 to size - 1, or may equal size when allowEnd is set.
std::size_t CheckedIndex(lua_State* L, ListBox& box, int idx, bool allowEnd) {
    int isInteger = 0;
    // The type test comes first because lua_tointegerx would also convert a string such as "1". A
    // float with a whole value, 2.0, still counts as 2, while 2.5 leaves isInteger at 0.
    const lua_Integer i = lua_type(L, idx) == LUA_TNUMBER ? lua_tointegerx(L, idx, &isInteger) : 0;
    const std::size_t size = box.ops->size(box.list);
    if (!isInteger) throw LuaException(box.ops->name + " index must be an integer, got " + KindName(L, idx));
    if (i < 0 || static_cast<std::size_t>(i) > size || (!allowEnd && static_cast<std::size_t>(i) == size))
        throw LuaException(box.ops->name + " index " + std::to_string(i) + " out of range (count " +
                           std::to_string(size) + ")");
    return static_cast<std::size_t>(i);
}

int Add(lua_State* L) {
    ListBox& box = CheckedList(L);
    try {
        box.ops->add(L, box.list, 2);
    } catch (const ArgError& e) {
        // The value sits at stack index 2, but a script calling list:Add(v) sees it as the first
        // argument, so the message says #1.
        throw LuaException("bad argument #1 to '" + box.ops->name + ".Add' (" + e.what() + ")");
    }
    return 0;
}

int RemoveAt(lua_State* L) {
    ListBox& box = CheckedList(L);
    box.ops->removeAt(box.list, CheckedIndex(L, box, 2, false));
    return 0;
}

int Clear(lua_State* L) {
    ListBox& box = CheckedList(L);
    box.ops->clear(box.list);
    return 0;
}

int Index(lua_State* L) {
    ListBox& box = CheckedList(L);
    // A string key is taken as a member name, so list["0"] gives nil and not the first element.
    if (lua_type(L, 2) == LUA_TSTRING) {
        const std::string_view key = lua_tostring(L, 2);
        if (key == "Count") {
            lua_pushinteger(L, static_cast<lua_Integer>(box.ops->size(box.list)));
        } else if (key == "Add") {
            lua_pushcfunction(L, Protect<Add>);
        } else if (key == "RemoveAt") {
            lua_pushcfunction(L, Protect<RemoveAt>);
        } else if (key == "Clear") {
            lua_pushcfunction(L, Protect<Clear>);
        } else {
            lua_pushnil(L);
        }
        return 1;
    }
    box.ops->get(L, box.list, CheckedIndex(L, box, 2, false));
    return 1;
}

int NewIndex(lua_State* L) {
    ListBox& box = CheckedList(L);
    // The end is allowed here: with a count of 3, list[3] = v appends and list[4] = v throws. A
    // name as key, as in list.Count = 0, throws too, as it is no integer.
    const std::size_t i = CheckedIndex(L, box, 2, true);
    try {
        if (i == box.ops->size(box.list)) {
            box.ops->add(L, box.list, 3);
        } else {
            box.ops->set(L, box.list, i, 3);
        }
    } catch (const ArgError& e) {
        throw LuaException("bad value for " + box.ops->name + "[" + std::to_string(i) + "] (" + e.what() +
                           ")");
    }
    return 0;
}

int Length(lua_State* L) {
    ListBox& box = CheckedList(L);
    lua_pushinteger(L, static_cast<lua_Integer>(box.ops->size(box.list)));
    return 1;
}

int Collect(lua_State* L) {
    // Lua frees the userdata's memory itself, so just the destructor is run here; it lets go of
    // keep.
    if (auto* box = static_cast<ListBox*>(lua_touserdata(L, 1))) box->~ListBox();
    return 0;
}

int ToString(lua_State* L) {
    ListBox& box = CheckedList(L);
    lua_pushfstring(L, "%s: %p", box.ops->name.c_str(), box.list);
    return 1;
}

// The metatable of lists of one element type, keyed by its ops in the registry.
void PushListMetatable(lua_State* L, const ListOps& ops) {
    // The address of ops is the key, so one ListOps object has to serve an element type
    // throughout: a copy would get a metatable of its own and ToList would not match it.
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, &ops) == LUA_TTABLE) return;
    lua_pop(L, 1);
    lua_newtable(L);
    const std::pair<const char*, lua_CFunction> meta[] = {{"__index", Protect<Index>},
                                                          {"__newindex", Protect<NewIndex>},
                                                          {"__len", Protect<Length>},
                                                          {"__tostring", Protect<ToString>},
                                                          {"__gc", Collect}};
    for (const auto& [key, fn] : meta) {
        lua_pushcfunction(L, fn);
        lua_setfield(L, -2, key);
    }
    lua_pushstring(L, ops.name.c_str());
    lua_setfield(L, -2, "__name");
    lua_pushvalue(L, -1);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &ops);
}

}  // namespace

// Leaves one value on the stack. A list with a keep gets a new box on each call and stays out of
// the cache; one without is looked up there by its address.
void PushList(lua_State* L, const ListOps& ops, void* list, std::shared_ptr<void> keep) {
    CheckStack(L, 5);
    Core& core = Core::Of(L);
    if (!keep) {
        // One list pushed twice is one Lua value.
        lua_rawgeti(L, LUA_REGISTRYINDEX, core.objectCache);
        // The address alone does not settle it: ToList also checks that the cached value is a list
        // of these ops, and otherwise a new box takes over the entry.
        if (lua_rawgetp(L, -1, list) == LUA_TUSERDATA && ToList(L, -1, ops)) {
            lua_remove(L, -2);
            return;
        }
        lua_pop(L, 1);
    }
    new (lua_newuserdatauv(L, sizeof(ListBox), 0)) ListBox{&ops, list, std::move(keep)};
    PushListMetatable(L, ops);
    lua_setmetatable(L, -2);
    // keep has been moved into the box, so the parameter is empty by now in either case and the
    // box has to be asked.
    if (!static_cast<ListBox*>(lua_touserdata(L, -1))->keep) {
        lua_pushvalue(L, -1);
        lua_rawsetp(L, -3, list);
        lua_remove(L, -2);
    }
}

ListBox* ToList(lua_State* L, int idx, const ListOps& ops) {
    if (lua_type(L, idx) != LUA_TUSERDATA || !lua_getmetatable(L, idx)) return nullptr;
    lua_rawgetp(L, LUA_REGISTRYINDEX, &ops);
    const bool same = lua_rawequal(L, -1, -2);
    // Both metatables are popped before idx is used again, so a negative idx such as PushList's -1
    // still means the same value.
    lua_pop(L, 2);
    return same ? static_cast<ListBox*>(lua_touserdata(L, idx)) : nullptr;
}

}  // namespace lua
