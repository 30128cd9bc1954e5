#pragma once
// The value rule: how C++ values cross to Lua and back.
//   integers (int64 included) <-> Lua integers, exactly; uint64 keeps its 64 bits
//   float, double              <-> numbers (integers are accepted where a number is wanted)
//   bool                       <-> booleans
//   std::string, string_view   <-> strings (UTF-8 text, bytes unchanged)
//   std::vector<uint8_t/byte>  <-> binary strings, NUL bytes kept
//   enums                      <-> integers
//   std::vector<T> (host lists) -> a bound list object over the C++ vector (0-based), not a copy;
//                                  by std::shared_ptr a list object that keeps its share
//   objects by reference/pointer -> the object itself; by value -> a copy the Lua value owns;
//   std::shared_ptr -> shares ownership; engine objects -> weak handles that read nil once destroyed
//   Delegate<Sig>              <-> functions (the same Lua function gives equal delegates)
//   null pointers, empty delegates <-> nil
// Reading a value of the wrong kind throws ArgError, which a bound call reports as a Lua error
// naming the argument and what was expected.

#include <lua.hpp>

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "foundation/base/delegate.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/event.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "script/lua/lua_class.h"
#include "script/lua/lua_core.h"
#include "script/lua/lua_ref.h"

namespace lua {

// ---- kinds -------------------------------------------------------------------------------------

template <class T>
struct IsDelegate : std::false_type {};
template <class S>
struct IsDelegate<Delegate<S>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <class T>
concept ByteVector = std::same_as<T, std::vector<std::uint8_t>> || std::same_as<T, std::vector<std::byte>> ||
    std::same_as<T, std::vector<char>>;
template <class T>
concept ListType = IsVector<T>::value && !ByteVector<T>;
template <class T>
concept TextType = std::same_as<T, std::string> || std::same_as<T, std::string_view>;
// Class types that cross by a Stack<T> of their own (boxed values, script/lua/lua_value.h).
template <class T>
struct OwnStack : std::false_type {};
// A C++ object that Lua sees as a bound instance.
template <class T>
concept ObjectType = std::is_class_v<T> && !TextType<T> && !IsVector<T>::value && !IsDelegate<T>::value &&
                     !IsSharedPtr<T>::value && !std::same_as<T, LuaRef> && !OwnStack<T>::value;

// "Rw.Mono.UpdateManager"; anonymous namespaces leave no trace.
std::string ScriptClassName(std::string_view cppName);

// The class of `type` (named after cppName when it is new), marked an engine object class or not.
ClassInfo& ClassOfType(lua_State* L, std::type_index type, std::string_view cppName, bool engineObject);

template <class T>
ClassInfo& ClassOf(lua_State* L) {
    return ClassOfType(L, typeid(T), Rw::Patch::CppTypeName<T>(), std::is_base_of_v<engine::Object, T>);
}

template <class T>
std::string ExpectedName() {
    if constexpr (std::same_as<T, bool>) {
        return "boolean";
    } else if constexpr (std::is_integral_v<T>) {
        return (std::is_signed_v<T> ? "int" : "uint") + std::to_string(8 * sizeof(T));
    } else if constexpr (std::is_floating_point_v<T>) {
        return "number";
    } else if constexpr (std::is_enum_v<T>) {
        return ScriptClassName(Rw::Patch::CppTypeName<T>()) + " (integer)";
    } else if constexpr (TextType<T>) {
        return "string";
    } else if constexpr (ByteVector<T>) {
        return "bytes (string)";
    } else if constexpr (IsDelegate<T>::value) {
        return "function";
    } else {
        return ScriptClassName(Rw::Patch::CppTypeName<T>());
    }
}

// ---- objects -----------------------------------------------------------------------------------

// An object of a bound class as seen through a pointer of its static class: its address there,
// and for polymorphic classes its dynamic type and the address of the whole object. The
// templates below fill one in; what they do with it is out of line (lua_objects.cpp), so that
// every pointer type costs its instantiations a few calls.
struct ObjectView {
    ClassInfo* cls;                     // the static class
    void* object;                       // the address as that class
    const std::type_info* dynamicType;  // null: not polymorphic
    void* whole;                        // the most derived object (polymorphic classes)
    engine::Object* engineObject;       // engine objects: the object as one, else null
};

template <class U>
ObjectView ViewOf(lua_State* L, U* object) {
    ObjectView view{&ClassOf<U>(L), object, nullptr, object, nullptr};
    if constexpr (std::is_polymorphic_v<U>) {
        view.dynamicType = &typeid(*object);
        view.whole = dynamic_cast<void*>(object);
    }
    if constexpr (std::is_base_of_v<engine::Object, U>)
        view.engineObject = static_cast<engine::Object*>(object);
    return view;
}

// Pushes the object of `view` as the most derived bound class of the object, so that its own
// members are visible: by reference, or sharing `keep` (and then never as an engine object).
void PushObjectView(lua_State* L, const ObjectView& view);
void PushSharedView(lua_State* L, const ObjectView& view, std::shared_ptr<void> keep);

template <class T>
void PushPointer(lua_State* L, T* p) {
    using U = std::remove_cv_t<T>;
    if (!p) {
        lua_pushnil(L);
        return;
    }
    PushObjectView(L, ViewOf(L, const_cast<U*>(p)));
}

template <class T>
void PushShared(lua_State* L, const std::shared_ptr<T>& p) {
    using U = std::remove_cv_t<T>;
    if (!p) {
        lua_pushnil(L);
        return;
    }
    PushSharedView(L, ViewOf(L, const_cast<U*>(p.get())), std::const_pointer_cast<U>(p));
}

// A copy owned by the Lua value.
template <class T>
void PushCopy(lua_State* L, T&& value) {
    using U = std::remove_cvref_t<T>;
    static_assert(!std::is_base_of_v<engine::Object, U>, "engine objects cross by pointer");
    auto owned = std::make_shared<U>(std::forward<T>(value));
    U* object = owned.get();
    PushObject(L, ClassOf<U>(L), object, nullptr, std::move(owned), {}, false);
}

// The object at idx as an address of `type`: null for nil and for destroyed engine objects; an
// ArgError naming expected() for a value of another kind. ObjectAt throws for null too.
void* PointerAt(lua_State* L, int idx, std::type_index type, std::string (*expected)());
void* ObjectAt(lua_State* L, int idx, std::type_index type, std::string (*expected)());
// How well idx fits an object of `type`: 3 that class, 2 a derived one, 1 nil when nilOk, else -1.
int MatchObjectAt(lua_State* L, int idx, std::type_index type, bool nilOk);

// The object at idx as a T*: null for nil and for destroyed engine objects.
template <class T>
T* ToPointer(lua_State* L, int idx) {
    using U = std::remove_cv_t<T>;
    return static_cast<U*>(PointerAt(L, idx, typeid(U), &ExpectedName<U>));
}

template <class T>
T& ToReference(lua_State* L, int idx) {
    using U = std::remove_cv_t<T>;
    return *static_cast<U*>(ObjectAt(L, idx, typeid(U), &ExpectedName<U>));
}

template <class T>
int MatchObject(lua_State* L, int idx, bool nilOk) {
    return MatchObjectAt(L, idx, typeid(T), nilOk);
}

// ---- host lists --------------------------------------------------------------------------------

struct ListOps {
    std::string name;
    std::size_t (*size)(void* list);
    void (*get)(lua_State* L, void* list, std::size_t i);
    void (*set)(lua_State* L, void* list, std::size_t i, int idx);
    void (*add)(lua_State* L, void* list, int idx);
    void (*removeAt)(void* list, std::size_t i);
    void (*clear)(void* list);
    void (*assign)(void* list, const void* from);  // *list = *from
};

struct ListBox {
    const ListOps* ops;
    void* list;
    std::shared_ptr<void> keep;
};

void PushList(lua_State* L, const ListOps& ops, void* list, std::shared_ptr<void> keep);
// The list box at idx when it holds ops's element type, else null.
ListBox* ToList(lua_State* L, int idx, const ListOps& ops);
// Fills the empty list `out` of ops's type from the list object or the table (1..n) at idx; an
// ArgError names the list type, and for a table the element that did not fit.
void ReadList(lua_State* L, int idx, const ListOps& ops, void* out);

template <class T>
struct Stack;

template <class V>
const ListOps& ListOpsOf();

template <class T>
T Read(lua_State* L, int idx);
template <class T>
void RegisterType();

// One heap block holding a value of at most kSlotSize bytes with its share count, of one type for
// every value type, so that owning a value costs no shared-pointer type of its own: *storage is
// where the value goes, and ArmSlot names what destroys it with the last share (nothing for a
// value that needs no destructor).
inline constexpr std::size_t kSlotSize = 32;
std::shared_ptr<void> NewValueSlot(void** storage);
void ArmSlot(const std::shared_ptr<void>& slot, void (*destroy)(void*));
// A larger value on the heap under a shared_ptr<void>; destroys the object when it cannot own it.
std::shared_ptr<void> OwnErased(void* object, void (*destroy)(void*));

template <class D>
void DestroyInPlace(void* object) {
    static_cast<D*>(object)->~D();
}
template <class D>
void DestroyOwned(void* object) {
    delete static_cast<D*>(object);
}
// A new D made from value, owned by the result (values that patch hooks read are owned so).
template <class D>
std::shared_ptr<void> OwnNew(D*& object, D&& value) {
    if constexpr (sizeof(D) <= kSlotSize && alignof(D) <= alignof(std::max_align_t)) {
        void* storage = nullptr;
        std::shared_ptr<void> slot = NewValueSlot(&storage);
        object = ::new (storage) D(std::move(value));
        ArmSlot(slot, &DestroyInPlace<D>);
        return slot;
    } else {
        object = new D(std::move(value));
        return OwnErased(object, &DestroyOwned<D>);
    }
}

// ---- pushing by the rule -----------------------------------------------------------------------

// Pushes v; an lvalue object goes by reference, an rvalue one as a copy.
template <class T>
void Push(lua_State* L, T&& v) {
    using D = std::remove_cvref_t<T>;
    if constexpr (std::is_pointer_v<D>) {
        using P = std::remove_cv_t<std::remove_pointer_t<D>>;
        if constexpr (ListType<P>) {
            if (!v) {
                lua_pushnil(L);
            } else {
                PushList(L, ListOpsOf<P>(), const_cast<P*>(v), nullptr);
            }
        } else if constexpr (std::same_as<P, char>) {
            // C text
            if (v) {
                lua_pushstring(L, v);
            } else {
                lua_pushnil(L);
            }
        } else {
            PushPointer(L, v);
        }
    } else if constexpr (std::is_array_v<D>) {
        lua_pushstring(L, v);
    } else if constexpr (IsSharedPtr<D>::value) {
        using E = std::remove_cv_t<typename D::element_type>;
        if constexpr (ListType<E>) {
            // A shared list: the list object keeps its share.
            if (!v) {
                lua_pushnil(L);
            } else {
                PushList(L, ListOpsOf<E>(), const_cast<E*>(v.get()), std::const_pointer_cast<E>(v));
            }
        } else {
            PushShared(L, v);
        }
    } else if constexpr (ListType<D>) {
        if constexpr (std::is_lvalue_reference_v<T>) {
            PushList(L, ListOpsOf<D>(), const_cast<D*>(&v), nullptr);
        } else {
            // make_shared: one block for the list and its count, and the quickest to let go of.
            auto owned = std::make_shared<D>(std::move(v));
            D* list = owned.get();
            PushList(L, ListOpsOf<D>(), list, std::move(owned));
        }
    } else if constexpr (ObjectType<D>) {
        if constexpr (std::is_lvalue_reference_v<T> || !std::is_copy_constructible_v<D> ||
                      std::is_base_of_v<engine::Object, D>) {
            PushPointer(L, &v);
        } else {
            PushCopy(L, std::move(v));
        }
    } else {
        Stack<D>::Push(L, v);
    }
}

// ---- scalars and texts -------------------------------------------------------------------------

// The errors of the readers below, kept out of line so that a read is a few instructions.
[[noreturn, gnu::cold, gnu::noinline]] void ThrowWrongKind(lua_State* L, int idx, const char* expected);
[[noreturn, gnu::cold, gnu::noinline]] void ThrowOutOfRange(int idx, const std::string& expected,
                                                            lua_Integer value);
template <class T>
[[noreturn, gnu::cold, gnu::noinline]] void ThrowWrongKind(lua_State* L, int idx) {
    throw ArgError(idx, ExpectedName<T>(), KindName(L, idx));
}

template <>
struct Stack<bool> {
    static void Push(lua_State* L, bool v) { lua_pushboolean(L, v); }
    static bool Get(lua_State* L, int idx) {
        if (lua_type(L, idx) != LUA_TBOOLEAN) [[unlikely]]
            ThrowWrongKind(L, idx, "boolean");
        return lua_toboolean(L, idx);
    }
    static int Match(lua_State* L, int idx) { return lua_type(L, idx) == LUA_TBOOLEAN ? 2 : -1; }
};

template <std::integral T>
requires(!std::same_as<T, bool>) struct Stack<T> {
    static void Push(lua_State* L, T v) { lua_pushinteger(L, static_cast<lua_Integer>(v)); }
    static T Get(lua_State* L, int idx) {
        int isInteger = 0;
        const lua_Integer i = lua_type(L, idx) == LUA_TNUMBER ? lua_tointegerx(L, idx, &isInteger) : 0;
        if (!isInteger) [[unlikely]]
            ThrowWrongKind<T>(L, idx);
        if constexpr (sizeof(T) < sizeof(lua_Integer) || std::is_signed_v<T>) {
            if (i < static_cast<lua_Integer>(std::numeric_limits<T>::min()) ||
                i > static_cast<lua_Integer>(std::numeric_limits<T>::max())) [[unlikely]]
                ThrowOutOfRange(idx, ExpectedName<T>(), i);
        }
        return static_cast<T>(i);
    }
    static int Match(lua_State* L, int idx) {
        if (lua_type(L, idx) != LUA_TNUMBER) return -1;
        if (lua_isinteger(L, idx)) return 2;
        int isInteger = 0;
        lua_tointegerx(L, idx, &isInteger);
        return isInteger ? 1 : -1;
    }
};

template <std::floating_point T>
struct Stack<T> {
    static void Push(lua_State* L, T v) { lua_pushnumber(L, static_cast<lua_Number>(v)); }
    static T Get(lua_State* L, int idx) {
        if (lua_type(L, idx) != LUA_TNUMBER) [[unlikely]]
            ThrowWrongKind(L, idx, "number");
        return static_cast<T>(lua_tonumber(L, idx));
    }
    static int Match(lua_State* L, int idx) {
        if (lua_type(L, idx) != LUA_TNUMBER) return -1;
        return lua_isinteger(L, idx) ? 1 : 2;
    }
};

template <class T>
requires std::is_enum_v<T>
struct Stack<T> {
    using Raw = std::underlying_type_t<T>;
    static void Push(lua_State* L, T v) { lua_pushinteger(L, static_cast<lua_Integer>(static_cast<Raw>(v))); }
    static T Get(lua_State* L, int idx) {
        int isInteger = 0;
        const lua_Integer i = lua_type(L, idx) == LUA_TNUMBER ? lua_tointegerx(L, idx, &isInteger) : 0;
        if (!isInteger) [[unlikely]]
            ThrowWrongKind<T>(L, idx);
        return static_cast<T>(static_cast<Raw>(i));
    }
    static int Match(lua_State* L, int idx) { return lua_isinteger(L, idx) ? 2 : -1; }
};

inline std::string_view ToText(lua_State* L, int idx) {
    if (lua_type(L, idx) != LUA_TSTRING) [[unlikely]]
        ThrowWrongKind(L, idx, "string");
    std::size_t len = 0;
    const char* s = lua_tolstring(L, idx, &len);
    return {s, len};
}

template <>
struct Stack<std::string> {
    static void Push(lua_State* L, const std::string& v) { lua_pushlstring(L, v.data(), v.size()); }
    static std::string Get(lua_State* L, int idx) { return std::string(ToText(L, idx)); }
    static int Match(lua_State* L, int idx) { return lua_type(L, idx) == LUA_TSTRING ? 2 : -1; }
};

template <>
struct Stack<std::string_view> {
    static void Push(lua_State* L, std::string_view v) { lua_pushlstring(L, v.data(), v.size()); }
    // Valid while the Lua string stays on the stack (the call's arguments do).
    static std::string_view Get(lua_State* L, int idx) { return ToText(L, idx); }
    static int Match(lua_State* L, int idx) { return lua_type(L, idx) == LUA_TSTRING ? 2 : -1; }
};

template <ByteVector T>
struct Stack<T> {
    static void Push(lua_State* L, const T& v) {
        lua_pushlstring(L, reinterpret_cast<const char*>(v.data()), v.size());
    }
    static T Get(lua_State* L, int idx) {
        if (lua_type(L, idx) != LUA_TSTRING) throw ArgError(idx, ExpectedName<T>(), KindName(L, idx));
        std::size_t len = 0;
        const auto* s = reinterpret_cast<const typename T::value_type*>(lua_tolstring(L, idx, &len));
        return T(s, s + len);
    }
    static int Match(lua_State* L, int idx) { return lua_type(L, idx) == LUA_TSTRING ? 2 : -1; }
};

template <>
struct Stack<LuaRef> {
    static void Push(lua_State* L, const LuaRef& v) { v.Push(L); }
    static LuaRef Get(lua_State* L, int idx) { return LuaRef(L, idx); }
    static int Match(lua_State*, int) { return 1; }
};

// ---- delegates ---------------------------------------------------------------------------------

template <class Sig>
class LuaCallable;

// A Lua function held as the target of delegates of one signature.
template <class R, class... A>
class LuaCallable<R(A...)> {
public:
    LuaCallable(lua_State* L, int idx) : m_fn(L, idx), m_core(Core::Of(L).shared_from_this()) {
        m_core->callableFunctions[this] = 0;
    }
    ~LuaCallable() { m_core->callableFunctions.erase(this); }
    LuaCallable(const LuaCallable&) = delete;
    LuaCallable& operator=(const LuaCallable&) = delete;

    R operator()(A... args) const { return m_fn.Call<R>(std::forward<A>(args)...); }
    const LuaRef& Function() const { return m_fn; }
    std::string ToString() const { return "lua function"; }

private:
    LuaRef m_fn;
    std::shared_ptr<Core> m_core;
};

template <class R, class... A>
struct Stack<Delegate<R(A...)>> {
    using D = Delegate<R(A...)>;
    using Callable = LuaCallable<R(A...)>;

    static void Push(lua_State* L, const D& d) {
        if (!d) {
            lua_pushnil(L);
            return;
        }
        Core& core = Core::Of(L);
        if (d.IsOwnedCallable() && core.callableFunctions.count(d.Target())) {
            // Made from a Lua function of this state: hand the function itself back.
            static_cast<const Callable*>(d.Target())->Function().Push(L);
            return;
        }
        ClassInfo& cls = ClassOf<D>(L);
        if (!cls.call) {
            Function& fn = cls.FunctionNamed("Invoke");
            fn.overloads.push_back(MakeDelegateCall());
            cls.call = &fn;
        }
        if (d.IsOwnedCallable()) {
            // One script value a callable, however often it is handed over: the scripts find it
            // again by == (a listener list removing it does).
            auto owned = std::make_shared<D>(d);
            D* object = owned.get();
            PushObject(L, cls, object, d.Target(), std::move(owned), {}, false);
            return;
        }
        PushCopy(L, D(d));
    }
    static D Get(lua_State* L, int idx) {
        if (lua_isnoneornil(L, idx)) return D();
        if (lua_type(L, idx) == LUA_TFUNCTION) {
            Core& core = Core::Of(L);
            const std::pair<const void*, std::type_index> key{lua_topointer(L, idx), typeid(D)};
            if (auto it = core.delegates.find(key); it != core.delegates.end()) {
                if (auto live = it->second.lock())
                    return D::FromCallable(std::static_pointer_cast<Callable>(live));
            }
            auto callable = std::make_shared<Callable>(L, idx);
            core.delegates[key] = callable;
            return D::FromCallable(std::move(callable));
        }
        if (ObjectBox* box = ToBox(L, idx); box && box->cls->type == typeid(D) && box->Get())
            return *static_cast<D*>(box->Get());
        throw ArgError(idx, "function", KindName(L, idx));
    }
    static int Match(lua_State* L, int idx) {
        if (lua_isnoneornil(L, idx)) return 1;
        if (lua_type(L, idx) == LUA_TFUNCTION) return 2;
        ObjectBox* box = ToBox(L, idx);
        return box && box->cls->type == typeid(D) ? 2 : -1;
    }

private:
    static std::unique_ptr<Overload> MakeDelegateCall();
};

// ---- parameters of bound operations --------------------------------------------------------------

// How a declared parameter type P is read: into a Holder, then passed on as P.
template <class P>
struct Param {
    using D = std::remove_cvref_t<P>;
    static constexpr bool kPointer = std::is_pointer_v<D>;
    using Pointee = std::remove_cv_t<std::remove_pointer_t<D>>;

    static auto Get(lua_State* L, int idx) {
        if constexpr (kPointer && std::same_as<Pointee, char>) {
            return lua_isnoneornil(L, idx) ? static_cast<const char*>(nullptr) : ToText(L, idx).data();
        } else if constexpr (kPointer && ListType<Pointee>) {
            return ListPointer(L, idx);
        } else if constexpr (kPointer) {
            return ToPointer<Pointee>(L, idx);
        } else if constexpr (ListType<D> && std::is_lvalue_reference_v<P> &&
                             !std::is_const_v<std::remove_reference_t<P>>) {
            D* list = ListPointer<D>(L, idx);
            if (!list) throw ArgError(idx, ListOpsOf<D>().name, KindName(L, idx));
            return list;
        } else if constexpr (ListType<D>) {
            return ListCopy<D>(L, idx);
        } else if constexpr (IsSharedPtr<D>::value) {
            return SharedGet<typename D::element_type>(L, idx);
        } else if constexpr (ObjectType<D>) {
            return &ToReference<D>(L, idx);
        } else {
            return Stack<D>::Get(L, idx);
        }
    }
    template <class H>
    static decltype(auto) Pass(H& held) {
        if constexpr (ObjectType<D> || (ListType<D> && std::is_pointer_v<H>)) {
            return static_cast<P>(*held);
        } else if constexpr (!std::is_reference_v<P>) {
            return static_cast<P>(std::move(held));
        } else if constexpr (std::is_rvalue_reference_v<P>) {
            return static_cast<P>(held);
        } else {
            return static_cast<P>(held);
        }
    }
    static int Match(lua_State* L, int idx) {
        if constexpr (kPointer && std::same_as<Pointee, char>) {
            return lua_type(L, idx) == LUA_TSTRING ? 2 : (lua_isnoneornil(L, idx) ? 1 : -1);
        } else if constexpr (kPointer && ListType<Pointee>) {
            return lua_isnoneornil(L, idx) ? 1 : (ToList(L, idx, ListOpsOf<Pointee>()) ? 2 : -1);
        } else if constexpr (kPointer) {
            return MatchObject<Pointee>(L, idx, true);
        } else if constexpr (ListType<D>) {
            return ToList(L, idx, ListOpsOf<D>()) ? 2 : (lua_istable(L, idx) ? 1 : -1);
        } else if constexpr (IsSharedPtr<D>::value) {
            return lua_istable(L, idx) ? 1 : MatchObject<typename D::element_type>(L, idx, true);
        } else if constexpr (ObjectType<D>) {
            return MatchObject<D>(L, idx, false);
        } else {
            return Stack<D>::Match(L, idx);
        }
    }

private:
    template <class V = Pointee>
    static V* ListPointer(lua_State* L, int idx) {
        if (lua_isnoneornil(L, idx)) return nullptr;
        if (ListBox* box = ToList(L, idx, ListOpsOf<V>())) return static_cast<V*>(box->list);
        throw ArgError(idx, ListOpsOf<V>().name, KindName(L, idx));
    }
    template <class V>
    static V ListCopy(lua_State* L, int idx) {
        V out;
        ReadList(L, idx, ListOpsOf<V>(), &out);
        return out;
    }
    template <class T>
    static std::shared_ptr<T> SharedGet(lua_State* L, int idx) {
        if (lua_istable(L, idx)) {
            Core& core = Core::Of(L);
            auto it = core.interfaces.find(typeid(T));
            if (it == core.interfaces.end()) throw ArgError(idx, ExpectedName<T>(), "table");
            return std::static_pointer_cast<T>(it->second(L, idx));
        }
        T* p = ToPointer<T>(L, idx);
        if (!p) return nullptr;
        ObjectBox* box = ToBox(L, idx);
        // Shares ownership when Lua holds a share; an object seen by reference is not owned.
        return std::shared_ptr<T>(box->keep, p);
    }
};

// ---- reading results and values from Lua ---------------------------------------------------------

// The value at idx as a T by the value rule (T is not a reference).
template <class T>
T Read(lua_State* L, int idx) {
    static_assert(!std::is_reference_v<T>, "read a pointer instead of a reference");
    if constexpr (std::is_void_v<T>) {
        return;
    } else {
        auto held = Param<T>::Get(L, idx);
        return Param<T>::Pass(held);
    }
}

template <class R, class... A>
R LuaRef::Call(A&&... args) const {
    lua_State* L = State();
    CheckStack(L, static_cast<int>(sizeof...(A)) + 4);
    const int top = lua_gettop(L);
    Push(L);
    (lua::Push(L, std::forward<A>(args)), ...);
    ProtectedCall(L, static_cast<int>(sizeof...(A)), std::is_void_v<R> ? 0 : 1);
    if constexpr (!std::is_void_v<R>) {
        try {
            R result = Read<R>(L, top + 1);
            lua_settop(L, top);
            return result;
        } catch (const ArgError& e) {
            lua_settop(L, top);
            throw LuaException(std::string("bad result from Lua (") + e.what() + ")");
        } catch (...) {
            lua_settop(L, top);
            throw;
        }
    }
}

template <class R, class... A>
R LuaRef::Invoke(std::string_view op, A&&... args) const {
    LuaRef fn = Get(op);
    if (!fn.IsFunction()) throw LuaException("script table has no operation '" + std::string(op) + "'");
    return fn.Call<R>(*this, std::forward<A>(args)...);
}

template <class T>
T LuaRef::As() const {
    lua_State* L = State();
    CheckStack(L, 2);
    const int top = lua_gettop(L);
    Push(L);
    try {
        T value = Read<T>(L, top + 1);
        lua_settop(L, top);
        return value;
    } catch (const ArgError& e) {
        lua_settop(L, top);
        throw LuaException(e.what());
    } catch (...) {
        lua_settop(L, top);
        throw;
    }
}

}  // namespace lua

// Boxed values and optional results: every user of the value rule sees them the same way.
#include "script/lua/lua_function.h"
#include "script/lua/lua_value.h"
