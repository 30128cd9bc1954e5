#pragma once
// Bound classes as Lua sees them: a class table under the root (constructors, statics) and one
// metatable for its instances; instances are userdata boxes pointing at the C++ object.

#include <lua.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/ref.h"
#include "script/lua/lua_core.h"

namespace lua {

// One way of calling an operation: a fixed parameter list.
class Overload {
public:
    explicit Overload(int arity, int selfCount) : m_arity(arity), m_selfCount(selfCount) {}
    virtual ~Overload() = default;
    Overload(const Overload&) = delete;
    Overload& operator=(const Overload&) = delete;

    int Arity() const { return m_arity; }
    int SelfCount() const { return m_selfCount; }
    // How well the arguments from `base` on fit: -1 none, else higher is better.
    virtual int Score(lua_State* L, int base, int count) const = 0;
    // Reads the arguments, calls, pushes the result; returns the number of results. Throws.
    virtual int Invoke(lua_State* L, int base) const = 0;
    // A lua_CFunction calling this overload directly when it is its Function's only one (the
    // closure's upvalue is the Function); null where only Invoke serves.
    virtual lua_CFunction Entry() const { return nullptr; }

private:
    int m_arity;  // parameters, self included
    int m_selfCount;
};

// An operation with its overloads, chosen by argument count and kinds.
struct Function {
    std::string name;  // "Class.Op" for messages
    std::vector<std::unique_ptr<Overload>> overloads;

    int Call(lua_State* L, int base) const;  // throws LuaException
    // The LuaException for an argument of the wrong kind read by `chosen`.
    [[noreturn, gnu::cold]] void BadArgument(const ArgError& e, int base, const Overload& chosen) const;
};

// Pushes fn as a Lua C closure (fn must outlive the state).
void PushFunction(lua_State* L, const Function& fn);

struct BaseLink {
    ClassInfo* base;
    void* (*upcast)(void*);
};

struct Member {
    const Function* method = nullptr;  // instance operations live in the class table
    std::unique_ptr<Function> get;     // properties, fields and events: get(self)
    std::unique_ptr<Function> set;     // set(self, value)
};

struct ClassInfo {
    std::type_index type;
    std::string name;  // script spelling: "Rw.Mono.UpdateManager"
    bool isEngineObject = false;
    std::vector<BaseLink> bases;
    StringMap<Member> members;  // instance properties, fields, events
    // Instance members made once per process and shared by every state that binds the class (a
    // record's columns); read only, looked up after `members`.
    const StringMap<Member>* sharedMembers = nullptr;
    StringMap<Member> statics;                         // static properties and fields
    std::vector<std::unique_ptr<Function>> functions;  // every operation, owned here
    Function* constructor = nullptr;
    Function* call = nullptr;   // instances are callable (delegates)
    int metatable = LUA_NOREF;  // made with the first instance pushed
    int table = LUA_NOREF;      // the class table: operations, statics, constructors by __call

    explicit ClassInfo(std::type_index t) : type(t) {}
    // The operation named op ("Class.op"), made on first use.
    Function& FunctionNamed(std::string_view op);
    // The address of the object as `target`, from an address of this class; null when unrelated.
    void* CastTo(void* object, std::type_index target) const;
    bool DerivesFrom(std::type_index target) const;

private:
    // FunctionNamed's index: slots by the hash of an operation's name, each 0 or the position of
    // its function in `functions` plus one; never more than half full.
    std::vector<std::uint32_t> m_functionSlots;
    void IndexFunctions();
};

// The userdata of an instance.
struct ObjectBox {
    ClassInfo* cls = nullptr;
    void* object = nullptr;            // an address of cls's type
    engine::Ref<engine::Object> weak;  // engine objects: null once destroyed
    std::shared_ptr<void> keep;        // copies and shared objects are kept alive here
    bool engineObject = false;

    void* Get() const { return engineObject && !weak ? nullptr : object; }
};

// Creates the class table of cls (under the root, namespaces as nested tables), once. The
// metatable of its instances is made when the first one is pushed.
void PrepareClass(lua_State* L, ClassInfo& cls);

// Puts the enum table `name` (dotted, under the root) holding each member's value: CS.E.Member
// reads the integer the enum crosses as, an unknown member reads nil, writing one is an error.
// An enum nested in a class is published after that class.
void PublishEnum(lua_State* L, const std::string& name,
                 const std::vector<std::pair<std::string, lua_Integer>>& members);

// Pushes an instance: the cached userdata when `identity` was pushed before, else a new box.
// `keep` owns the object for copies and shared objects; `weak` watches engine objects.
void PushObject(lua_State* L, ClassInfo& cls, void* object, const void* identity, std::shared_ptr<void> keep,
                engine::Ref<engine::Object> weak, bool engineObject);

// The box at idx, or null when idx is not an instance.
ObjectBox* ToBox(lua_State* L, int idx);

// The class whose class table (CS.Some.Class) is at idx, bound first when it was published
// lazily; null for any other value.
ClassInfo* ClassOfTable(lua_State* L, int idx);

}  // namespace lua
