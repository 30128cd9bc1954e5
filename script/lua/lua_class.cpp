/*
 * Builds the Lua side of bound classes and carries script calls to their C++ overloads.
 * PrepareClass makes a class table whose metatable closures point to the ClassInfo; PushObject
 * boxes an instance and gives it a metatable made on first use. Script reads and writes arrive in
 * the index closures, which find operations and members and run getters and setters through
 * Function::Call. A failure leaves Guarded as a negative count, and RaisePending turns the message
 * stored in Core into a Lua error.
 */
#include "script/lua/lua_class.h"

#include <algorithm>
#include <functional>

#include "foundation/patch/patch_hook.h"
#include "script/lua/lua_lazy_class.h"
#include "script/lua/lua_stack.h"

namespace lua {

Core::Core(lua_State* state) : L(state) {}
Core::~Core() = default;

ClassInfo& Core::ClassFor(std::type_index type, std::string_view scriptName) {
    auto& slot = classes[type];
    // The first call for a type fixes the name; a later scriptName is ignored. Closures keep
    // pointers to a ClassInfo, so it sits behind a unique_ptr and does not move when the map
    // grows.
    if (!slot) {
        slot = std::make_unique<ClassInfo>(type);
        slot->name = std::string(scriptName);
    }
    return *slot;
}

std::string ScriptClassName(std::string_view cppName) {
    std::string name = Rw::Patch::ScriptTypeName(cppName);
    for (const std::string_view anonymous : {"{anonymous}.", "(anonymous namespace)."}) {
        for (auto at = name.find(anonymous); at != std::string::npos; at = name.find(anonymous))
            name.erase(at, anonymous.size());
    }
    return name;
}

namespace {

std::size_t OperationHash(std::string_view op) {
    return std::hash<std::string_view>()(op);
}

}  // namespace

void ClassInfo::IndexFunctions() {
    std::size_t size = 16;
    // A power of two lets a mask replace the modulo. Eight functions need at least 18 slots and
    // get 32; seven need 16 and get 16.
    while (size < 2 * (functions.size() + 1))
        size *= 2;
    m_functionSlots.assign(size, 0);
    const std::size_t prefix = name.size() + 1;
    for (std::size_t at = 0; at < functions.size(); ++at) {
        const std::string_view op = std::string_view(functions[at]->name).substr(prefix);
        std::size_t i = OperationHash(op) & (size - 1);
        while (m_functionSlots[i] != 0)
            i = (i + 1) & (size - 1);
        m_functionSlots[i] = static_cast<std::uint32_t>(at + 1);
    }
}

// Finds or makes the operation by linear probing. The index grows before the search, counting the
// function that may be added, so an empty slot exists to end the loop, and the new function takes
// that slot. Returned references survive growth of the list, which holds pointers.
Function& ClassInfo::FunctionNamed(std::string_view op) {
    // Most operations are new: a class with hundreds of them finds each name by its hash.
    if (m_functionSlots.size() < 2 * (functions.size() + 1)) IndexFunctions();
    const std::size_t prefix = name.size() + 1;
    const std::size_t mask = m_functionSlots.size() - 1;
    std::size_t i = OperationHash(op) & mask;
    for (; m_functionSlots[i] != 0; i = (i + 1) & mask) {
        Function& known = *functions[m_functionSlots[i] - 1];
        if (known.name.size() == prefix + op.size() && std::string_view(known.name).substr(prefix) == op)
            return known;
    }
    auto made = std::make_unique<Function>();
    made->name.reserve(prefix + op.size());
    made->name.append(name).append(".").append(op);
    functions.push_back(std::move(made));
    m_functionSlots[i] = static_cast<std::uint32_t>(functions.size());
    return *functions.back();
}

// Walks the bases depth first and adjusts the address at each link, since a base subobject may lie
// at another offset. With several paths to the target, the first in the order of bases wins.
void* ClassInfo::CastTo(void* object, std::type_index target) const {
    if (type == target) return object;
    for (const BaseLink& link : bases) {
        if (void* found = link.base->CastTo(link.upcast(object), target)) return found;
    }
    return nullptr;
}

bool ClassInfo::DerivesFrom(std::type_index target) const {
    if (type == target) return true;
    return std::any_of(bases.begin(), bases.end(),
                       [&](const BaseLink& link) { return link.base->DerivesFrom(target); });
}

std::string KindName(lua_State* L, int idx) {
    switch (lua_type(L, idx)) {
        case LUA_TNONE:
            return "no value";
        case LUA_TNUMBER:
            return lua_isinteger(L, idx) ? "integer" : "number";
        case LUA_TUSERDATA:
            if (ObjectBox* box = ToBox(L, idx)) {
                return box->Get() ? box->cls->name : "destroyed " + box->cls->name;
            }
            return "userdata";
        default:
            return lua_typename(L, lua_type(L, idx));
    }
}

void ThrowWrongKind(lua_State* L, int idx, const char* expected) {
    throw ArgError(idx, expected, KindName(L, idx));
}

void ThrowOutOfRange(int idx, const std::string& expected, lua_Integer value) {
    throw ArgError(idx, expected, "integer " + std::to_string(value) + " out of range");
}

namespace {

// Marks the metatables of instance boxes.
const char kBoxMark = 0;

// Runs as lua_pcall's message handler, while the failing frames are still on the stack, so the
// traceback can show them. A non-string error becomes text through __tostring if that gives a
// string, else its type is named.
int Traceback(lua_State* L) {
    const char* msg = lua_tostring(L, 1);
    if (!msg) {
        if (luaL_callmeta(L, 1, "__tostring") && lua_type(L, -1) == LUA_TSTRING) {
            msg = lua_tostring(L, -1);
        } else {
            msg = lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
        }
    }
    luaL_traceback(L, L, msg, 1);
    return 1;
}

int FunctionEntry(lua_State* L) {
    const auto* fn = static_cast<const Function*>(lua_touserdata(L, lua_upvalueindex(1)));
    const int n = Guarded(L, [fn](lua_State* s) { return fn->Call(s, 1); });
    return n < 0 ? RaisePending(L) : n;
}

std::string GivenKinds(lua_State* L, int base, int count) {
    std::string kinds;
    for (int i = 0; i < count; ++i) {
        if (i) kinds += ", ";
        kinds += KindName(L, base + i);
    }
    return kinds;
}

// Own members come before shared ones and both before the bases, so a derived member hides a base
// member of the same name, even when it lacks the getter or setter the caller wants.
const Member* FindMember(const ClassInfo& cls, std::string_view key, bool statics) {
    const auto& map = statics ? cls.statics : cls.members;
    if (auto it = map.find(key); it != map.end()) return &it->second;
    if (!statics && cls.sharedMembers)
        if (auto it = cls.sharedMembers->find(key); it != cls.sharedMembers->end()) return &it->second;
    for (const BaseLink& link : cls.bases) {
        if (const Member* m = FindMember(*link.base, key, statics)) return m;
    }
    return nullptr;
}

// Looks key up in the class tables of the bases (inherited operations).
bool PushInherited(lua_State* L, const ClassInfo& cls, int key) {
    // The key must be an absolute index, because the class table pushed here would shift a
    // relative one. A base without a table yet is passed over, but its own bases are still
    // searched.
    for (const BaseLink& link : cls.bases) {
        if (link.base->table != LUA_NOREF) {
            lua_rawgeti(L, LUA_REGISTRYINDEX, link.base->table);
            lua_pushvalue(L, key);
            if (lua_rawget(L, -2) != LUA_TNIL) {
                lua_remove(L, -2);
                return true;
            }
            lua_pop(L, 2);
        }
        if (PushInherited(L, *link.base, key)) return true;
    }
    return false;
}

ClassInfo& UpvalueClass(lua_State* L) {
    return *static_cast<ClassInfo*>(lua_touserdata(L, lua_upvalueindex(1)));
}

// instance.__index(self, key): operations, then properties, fields and events, then inherited.
int InstanceIndex(lua_State* L) {
    ClassInfo& cls = UpvalueClass(L);
    // Fast path: an operation already in the class table is returned by raw reads, without going
    // through Guarded.
    lua_rawgeti(L, LUA_REGISTRYINDEX, cls.table);
    lua_pushvalue(L, 2);
    if (lua_rawget(L, -2) != LUA_TNIL) return 1;
    lua_settop(L, 2);
    if (lua_type(L, 2) != LUA_TSTRING) return 0;
    const int n = Guarded(L, [&cls](lua_State* s) -> int {
        std::size_t len = 0;
        const char* key = lua_tolstring(s, 2, &len);
        if (const Member* m = FindMember(cls, std::string_view(key, len), false); m && m->get)
            return m->get->Call(s, 1);
        if (PushInherited(s, cls, 2)) {
            // Cached in the derived class table for the next lookup.
            lua_rawgeti(s, LUA_REGISTRYINDEX, cls.table);
            // The raw write bypasses StaticNewIndex, which looks for a static setter. From now on
            // the fast path finds the operation, so a later change in the base's table does not
            // show here.
            lua_pushvalue(s, 2);
            lua_pushvalue(s, -3);
            lua_rawset(s, -3);
            lua_pop(s, 1);
            return 1;
        }
        lua_pushnil(s);
        return 1;
    });
    return n < 0 ? RaisePending(L) : n;
}

// The setter of the member named by the key at 2, or an error naming it.
const Function& Setter(lua_State* L, const ClassInfo& cls, bool statics) {
    std::size_t len = 0;
    const char* key = lua_type(L, 2) == LUA_TSTRING ? lua_tolstring(L, 2, &len) : nullptr;
    const Member* m = key ? FindMember(cls, std::string_view(key, len), statics) : nullptr;
    if (!m || !m->set)
        throw LuaException(cls.name + (statics ? " has no writable static '" : " has no writable member '") +
                           (key ? std::string(key, len) : KindName(L, 2)) + "'");
    return *m->set;
}

// instance.__newindex(self, key, value): set(self, value).
int InstanceNewIndex(lua_State* L) {
    ClassInfo& cls = UpvalueClass(L);
    const int n = Guarded(L, [&cls](lua_State* s) -> int {
        const Function& set = Setter(s, cls, false);
        // Without the key the stack reads (self, value), the parameters the setter takes from
        // index 1.
        lua_remove(s, 2);
        return set.Call(s, 1);
    });
    return n < 0 ? RaisePending(L) : 0;
}

// Reached only for keys the class table lacks. Static getters come first, then operations of the
// bases, which are not copied into this table as InstanceIndex does; an unknown name reads nil.
int StaticIndex(lua_State* L) {
    ClassInfo& cls = UpvalueClass(L);
    if (lua_type(L, 2) != LUA_TSTRING) return 0;
    const int n = Guarded(L, [&cls](lua_State* s) -> int {
        std::size_t len = 0;
        const char* key = lua_tolstring(s, 2, &len);
        // A static getter has no self: base 3 lies past the table and key, so Function::Call
        // counts 2 - 3 + 1 = 0 arguments.
        if (const Member* m = FindMember(cls, std::string_view(key, len), true); m && m->get)
            return m->get->Call(s, 3);
        if (PushInherited(s, cls, 2)) return 1;
        lua_pushnil(s);
        return 1;
    });
    return n < 0 ? RaisePending(L) : n;
}

// class.__newindex(table, key, value): set(value).
int StaticNewIndex(lua_State* L) {
    ClassInfo& cls = UpvalueClass(L);
    const int n = Guarded(L, [&cls](lua_State* s) { return Setter(s, cls, true).Call(s, 3); });
    return n < 0 ? RaisePending(L) : 0;
}

// Called as the class table's __call, so index 1 is the table itself and the constructor's
// arguments start at 2.
int Construct(lua_State* L) {
    ClassInfo& cls = UpvalueClass(L);
    const int n = Guarded(L, [&cls](lua_State* s) -> int {
        if (!cls.constructor) throw LuaException(cls.name + " has no constructor");
        return cls.constructor->Call(s, 2);
    });
    return n < 0 ? RaisePending(L) : n;
}

// The instance at index 1 serves as self; a call operation of a base is not looked up.
int CallInstance(lua_State* L) {
    ClassInfo& cls = UpvalueClass(L);
    const int n = Guarded(L, [&cls](lua_State* s) {
        if (!cls.call) throw LuaException(cls.name + " is not callable");
        return cls.call->Call(s, 1);
    });
    return n < 0 ? RaisePending(L) : n;
}

// Lua frees the userdata's memory itself; the destructor only releases the references the box
// holds, which may destroy the object owned by keep.
int CollectBox(lua_State* L) {
    if (auto* box = static_cast<ObjectBox*>(lua_touserdata(L, 1))) box->~ObjectBox();
    return 0;
}

int BoxToString(lua_State* L) {
    ClassInfo& cls = UpvalueClass(L);
    auto* box = static_cast<ObjectBox*>(lua_touserdata(L, 1));
    if (box && box->Get()) {
        lua_pushfstring(L, "%s: %p", cls.name.c_str(), box->Get());
    } else {
        lua_pushfstring(L, "%s: destroyed", cls.name.c_str());
    }
    return 1;
}

// The nested table root.a.b for "a.b.Name"; leaves it on the stack.
void PushNamespace(lua_State* L, std::string_view path) {
    // Keeps one table on the stack at each step: for "a.b.Name" it goes from the root to a, then
    // to a.b, and returns at "Name", which has no dot left.
    lua_rawgeti(L, LUA_REGISTRYINDEX, Core::Of(L).classRoot);
    while (true) {
        const auto dot = path.find('.');
        if (dot == std::string_view::npos) return;
        const std::string_view part = path.substr(0, dot);
        lua_pushlstring(L, part.data(), part.size());
        if (lua_rawget(L, -2) != LUA_TTABLE) {
            lua_pop(L, 1);
            lua_newtable(L);
            lua_pushlstring(L, part.data(), part.size());
            lua_pushvalue(L, -2);
            lua_rawset(L, -4);
        }
        lua_remove(L, -2);
        path.remove_prefix(dot + 1);
    }
}

// Classes nested in one not published yet sit in a plain namespace table under its name: the
// class table, about to take that name, takes them over. The namespace is below the name's key
// at the top of the stack; both stay.
void TakeOverNestedClasses(lua_State* L, int classTable) {
    lua_pushvalue(L, -1);
    const bool table = lua_rawget(L, -3) == LUA_TTABLE;
    if (table && lua_getmetatable(L, -1)) {
        lua_pop(L, 2);  // a class or an enum of that name, not a namespace: replaced as it was
        return;
    }
    if (table) {
        lua_pushnil(L);
        while (lua_next(L, -2)) {
            lua_pushvalue(L, -2);
            lua_insert(L, -2);
            lua_rawset(L, classTable);
        }
    }
    lua_pop(L, 1);
}

}  // namespace

// Expects the function and its nargs arguments on top of the stack. The handler slides in below
// the function: with five values and two arguments the function moves from 3 to 4 and the handler
// sits at 3.
void ProtectedCall(lua_State* L, int nargs, int nresults) {
    const int fnIndex = lua_gettop(L) - nargs;
    lua_pushcfunction(L, Traceback);
    lua_insert(L, fnIndex);
    const int status = lua_pcall(L, nargs, nresults, fnIndex);
    if (status != LUA_OK) {
        std::string message = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : "(error object)";
        lua_pop(L, 2);  // the message and the handler
        throw LuaException(message);
    }
    // Without results the handler is on top: popped, not rotated out from under them.
    if (lua_gettop(L) == fnIndex) {
        lua_pop(L, 1);
    } else {
        lua_remove(L, fnIndex);
    }
}

// The message waits in Core and not in a local string, because lua_error does not return and local
// destructors might not run. Lua has its own copy before the field is cleared.
int RaisePending(lua_State* L) {
    Core& core = Core::Of(L);
    lua_pushlstring(L, core.pendingError.data(), core.pendingError.size());
    core.pendingError.clear();
    return lua_error(L);
}

// A single overload is invoked without checking count or kinds; Invoke reports what does not fit.
// Among several the count must match exactly, so an omitted argument is not taken for nil. The
// highest score wins and a tie keeps the earlier one: 3, 5, 5 picks the second. A score of -1
// cannot beat the starting best.
int Function::Call(lua_State* L, int base) const {
    const int count = std::max(0, lua_gettop(L) - base + 1);
    const Overload* chosen = nullptr;
    if (overloads.size() == 1) {
        chosen = overloads.front().get();
    } else {
        int best = -1;
        for (const auto& o : overloads) {
            if (o->Arity() != count) continue;
            const int score = o->Score(L, base, count);
            if (score > best) {
                best = score;
                chosen = o.get();
            }
        }
        if (!chosen)
            throw LuaException("no overload of " + name + " takes (" + GivenKinds(L, base, count) + ")");
    }
    try {
        return chosen->Invoke(L, base);
    } catch (const ArgError& e) {
        BadArgument(e, base, *chosen);
    }
}

void Function::BadArgument(const ArgError& e, int base, const Overload& chosen) const {
    // Turns a stack index into the number a script author counts. A method called from base 1 with
    // one self gives 3 - 1 + 1 - 1 = 2 for index 3, and 0 for index 1, which is self.
    const int number = e.position - base + 1 - chosen.SelfCount();
    if (number <= 0) throw LuaException("bad self to '" + name + "' (" + e.what() + ")");
    throw LuaException("bad argument #" + std::to_string(number) + " to '" + name + "' (" + e.what() + ")");
}

// The entry is picked at push time: a closure pushed while fn has one overload keeps that
// overload's entry, so the overloads must be complete before the push.
void PushFunction(lua_State* L, const Function& fn) {
    // A name with one overload is called straight through that overload's own entry.
    lua_CFunction entry = fn.overloads.size() == 1 ? fn.overloads.front()->Entry() : nullptr;
    lua_pushlightuserdata(L, const_cast<Function*>(&fn));
    lua_pushcclosure(L, entry ? entry : FunctionEntry, 1);
}

namespace {

int EnumNext(lua_State* L) {
    lua_settop(L, 2);
    if (lua_next(L, 1)) return 2;
    lua_pushnil(L);
    return 1;
}

// pairs(enum): the members, in no particular order.
int EnumPairs(lua_State* L) {
    lua_pushcfunction(L, EnumNext);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushnil(L);
    return 3;
}

int EnumNewIndex(lua_State* L) {
    lua_getfield(L, lua_upvalueindex(1), "__name");
    return luaL_error(L, "enum %s has no writable member '%s'", lua_tostring(L, -1),
                      luaL_tolstring(L, 2, nullptr));
}

}  // namespace

void PublishEnum(lua_State* L, const std::string& name,
                 const std::vector<std::pair<std::string, lua_Integer>>& members) {
    CheckStack(L, 8);
    PushNamespace(L, name);
    const auto dot = name.rfind('.');
    const std::string leaf = dot == std::string::npos ? name : name.substr(dot + 1);
    // An empty table over the members: every write reaches __newindex, pairs walks the members.
    lua_newtable(L);
    lua_createtable(L, 0, static_cast<int>(members.size()));
    for (const auto& [member, value] : members) {
        lua_pushlstring(L, member.data(), member.size());
        lua_pushinteger(L, value);
        lua_rawset(L, -3);
    }
    lua_createtable(L, 0, 4);
    lua_pushstring(L, name.c_str());
    lua_setfield(L, -2, "__name");
    lua_pushvalue(L, -2);
    lua_setfield(L, -2, "__index");
    // The metatable becomes an upvalue of its own __newindex closure, which reads the enum's name
    // from it for the message.
    lua_pushvalue(L, -1);
    lua_pushcclosure(L, EnumNewIndex, 1);
    lua_setfield(L, -2, "__newindex");
    lua_pushvalue(L, -2);
    lua_pushcclosure(L, EnumPairs, 1);
    lua_setfield(L, -2, "__pairs");
    lua_remove(L, -2);  // the members live on in the metatable
    lua_setmetatable(L, -2);
    lua_pushstring(L, leaf.c_str());
    lua_insert(L, -2);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

void PrepareClass(lua_State* L, ClassInfo& cls) {
    if (cls.table != LUA_NOREF) return;
    CheckStack(L, 8);
    lua_newtable(L);  // the class table
    PrepareClassOnTable(L, cls, true);
}

void PublishClassTable(lua_State* L, const std::string& name) {
    CheckStack(L, 7);
    // Class templates ("Event<int>") stay out of the root: they have no script spelling.
    if (name.find('<') != std::string::npos) return;
    const auto dot = name.rfind('.');
    const std::string_view leaf =
        dot == std::string::npos ? std::string_view(name) : std::string_view(name).substr(dot + 1);
    const int classTable = lua_absindex(L, -1);
    PushNamespace(L, name);
    // The leaf's key serves the look for nested classes and the write.
    lua_pushlstring(L, leaf.data(), leaf.size());
    // Must come before the write below, which would drop the namespace table and the classes in
    // it.
    TakeOverNestedClasses(L, classTable);
    lua_pushvalue(L, classTable);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

// Turns the table on top of the stack into cls's class table and pops it. The closures carry cls
// as a light userdata, which Lua does not own, so cls must outlive them.
void PrepareClassOnTable(lua_State* L, ClassInfo& cls, bool publish) {
    CheckStack(L, 8);
    // The metatables are made at their final sizes: no rehash as their fields go in.
    lua_createtable(L, 0, 3);  // the class table's metatable
    lua_pushlightuserdata(L, &cls);
    lua_pushcclosure(L, StaticIndex, 1);
    lua_setfield(L, -2, "__index");
    lua_pushlightuserdata(L, &cls);
    lua_pushcclosure(L, StaticNewIndex, 1);
    lua_setfield(L, -2, "__newindex");
    lua_pushlightuserdata(L, &cls);
    lua_pushcclosure(L, Construct, 1);
    lua_setfield(L, -2, "__call");
    lua_setmetatable(L, -2);
    lua_pushvalue(L, -1);
    cls.table = luaL_ref(L, LUA_REGISTRYINDEX);
    if (publish) PublishClassTable(L, cls.name);
    lua_pop(L, 1);
}

namespace {

// Pushes the metatable of cls's instances, made with the class's first instance (most bound
// classes never see one in a state).
void PushInstanceMetatable(lua_State* L, ClassInfo& cls) {
    if (cls.metatable != LUA_NOREF) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, cls.metatable);
        return;
    }
    CheckStack(L, 4);
    lua_createtable(L, 0, 7);
    const std::pair<const char*, lua_CFunction> meta[] = {{"__index", InstanceIndex},
                                                          {"__newindex", InstanceNewIndex},
                                                          {"__tostring", BoxToString},
                                                          {"__call", CallInstance}};
    for (const auto& [key, fn] : meta) {
        lua_pushlightuserdata(L, &cls);
        lua_pushcclosure(L, fn, 1);
        lua_setfield(L, -2, key);
    }
    // __gc must be in the metatable before it is set on a box, or Lua would not run the finalizer.
    lua_pushcfunction(L, CollectBox);
    lua_setfield(L, -2, "__gc");
    lua_pushstring(L, cls.name.c_str());
    lua_setfield(L, -2, "__name");
    lua_pushboolean(L, 1);
    // The address of kBoxMark is the key, so no string field can collide with it; ToBox looks for
    // this entry.
    lua_rawsetp(L, -2, &kBoxMark);
    lua_pushvalue(L, -1);
    cls.metatable = luaL_ref(L, LUA_REGISTRYINDEX);
}

}  // namespace

// A light userdata is refused because it is a bare pointer with no box behind it. The mark is
// checked before the cast, as userdata of other libraries has another layout.
ObjectBox* ToBox(lua_State* L, int idx) {
    void* p = lua_touserdata(L, idx);
    if (!p || lua_islightuserdata(L, idx) || !lua_getmetatable(L, idx)) return nullptr;
    const bool ours = lua_rawgetp(L, -1, &kBoxMark) == LUA_TBOOLEAN;
    lua_pop(L, 2);
    return ours ? static_cast<ObjectBox*>(p) : nullptr;
}

// With an identity, a live cached box is reused when its class is cls or derives from it, and
// upgraded in place when cls is the more derived one. A dead or unrelated entry is replaced in the
// cache by a new box. Without an identity each push makes a new box.
void PushObject(lua_State* L, ClassInfo& cls, void* object, const void* identity, std::shared_ptr<void> keep,
                engine::Ref<engine::Object> weak, bool engineObject) {
    CheckStack(L, 6);
    // InstanceIndex reads cls.table without a check, so the class table has to exist before an
    // instance does.
    PrepareClass(L, cls);
    Core& core = Core::Of(L);
    if (identity) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, core.objectCache);
        lua_rawgetp(L, -1, identity);
        if (ObjectBox* box = ToBox(L, -1); box && box->Get()) {
            if (box->cls == &cls || box->cls->DerivesFrom(cls.type)) {
                lua_remove(L, -2);
                return;
            }
            if (cls.DerivesFrom(box->cls->type)) {
                // Seen before through a base: the same value now knows its more derived class.
                box->cls = &cls;
                // Class and address change together, as object must be an address of cls's type;
                // keep and weak stay those of the first push.
                box->object = object;
                PushInstanceMetatable(L, cls);
                lua_setmetatable(L, -2);
                lua_remove(L, -2);
                return;
            }
        }
        lua_pop(L, 1);
    }
    void* mem = lua_newuserdatauv(L, sizeof(ObjectBox), 0);
    auto* box = new (mem) ObjectBox{&cls, object, std::move(weak), std::move(keep), engineObject};
    (void)box;
    PushInstanceMetatable(L, cls);
    lua_setmetatable(L, -2);
    if (identity) {
        lua_pushvalue(L, -1);
        lua_rawsetp(L, -3, identity);
        lua_remove(L, -2);
    }
}

ClassInfo* ClassOfTable(lua_State* L, int idx) {
    idx = lua_absindex(L, idx);
    if (!lua_istable(L, idx)) return nullptr;
    BindLazyTable(L, idx);
    CheckStack(L, 3);
    StackGuard guard(L);
    if (!lua_getmetatable(L, idx)) return nullptr;
    // A class table's metatable indexes through StaticIndex, whose upvalue is the class.
    lua_pushliteral(L, "__index");
    lua_rawget(L, -2);
    // An enum's __index is a table, so lua_tocfunction gives null for it and it is not mistaken
    // for a class.
    if (lua_tocfunction(L, -1) != StaticIndex || !lua_getupvalue(L, -1, 1)) return nullptr;
    return static_cast<ClassInfo*>(lua_touserdata(L, -1));
}

}  // namespace lua
