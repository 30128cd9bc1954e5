/*
 * Turns a C++ type into its TypeInfo at the first TypeOf call and hands out the same object after
 * that. TypeOf strips references and const, then either returns the finished slot or passes
 * Describe to DescribeOnce. Describe picks one branch by the type's shape; each branch fills in
 * the shared operations through DescribeCommon and adds what its kind needs. Lists, dictionaries
 * and pointers call TypeOf for their parts, so describing one type describes the types it is built
 * from. Classes and enumerations instead run a description found at compile time.
 */
#pragma once
// TypeOf<T>(): the run-time description of a C++ type. Numbers, texts and the engine's vector
// and rectangle types, std::vector (a list), tsl::ordered_map (a dictionary), shared_ptr /
// unique_ptr / optional (a T that may be null) and Value (an untyped object) are described here;
// classes and enumerations describe themselves (type_builder.h). Every type that the program
// names through TypeOf is described and registered before main, so lookups by name find it.

#include <atomic>
#include <string>
#include <type_traits>

#include "foundation/serialize/type_builder.h"
#include "foundation/serialize/type_registry.h"

namespace Rw::Reflection {

// What the platform makes for a bare "new object()": an object of no fields, named System.Object.
struct PlainObject {};

namespace detail {

void DescribePrimitiveNames(TypeInfo& info, PrimitiveKind kind);
void DescribeObjectNames(TypeInfo& info);
void NameList(TypeInfo& info, const TypeInfo& element);
void NameDictionary(TypeInfo& info, const TypeInfo& key, const TypeInfo& value);
void NamePointer(TypeInfo& info, const TypeInfo& target);
void FinishNamed(TypeInfo& info);
const TypeInfo* ExactRegistered(const std::type_info& dynamic);

// Tests only whether the call compiles with this builder. A description written for another
// builder type counts as absent, and DescribeClass moves on to the next form.
template <class T>
concept HasDescriber = requires(TypeBuilder<T>& b) {
    Describer<T>::Reflect(b);
};
template <class T>
concept HasMemberReflect = requires(TypeBuilder<T>& b) {
    T::Reflect(b);
};
// Tag<T> carries T as a template argument, so argument-dependent lookup finds an RwReflect
// declared in T's own namespace without a qualified call.
template <class T>
concept HasAdlReflect = requires(TypeBuilder<T>& b) {
    RwReflect(Tag<T>{}, b);
};
template <class T>
concept HasEnumDescriber = requires(EnumBuilder<T>& b) {
    Describer<T>::Reflect(b);
};
template <class T>
concept HasEnumAdlReflect = requires(EnumBuilder<T>& b) {
    RwReflect(Tag<T>{}, b);
};

// Fills in the operations that do not depend on the kind. makeZero and construct stay null for a
// type without a default constructor, so callers must test them before the call.
template <class T>
void DescribeCommon(TypeInfo& info) {
    info.cppType = &typeid(T);
    info.ops.box = &BoxImpl<T>;
    info.ops.store = &StoreImpl<T>;
    info.ops.zero = &ZeroImpl<T>;
    info.ops.equals = &EqualsImpl<T>;
    info.ops.hash = &HashImpl<T>;
    info.ops.toText = &TextImpl<T>;
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info.ops.makeZero = &MakeZeroImpl<T>;
        info.ops.construct = &ConstructImpl<T>;
    }
}

// Finds the dynamic type behind a reference to a base. The result is also null when
// ExactRegistered finds nothing, and obj then keeps its address.
template <class T>
const TypeInfo* ExactImpl(const void*& obj) {
    const T* p = static_cast<const T*>(obj);
    if (typeid(*p) == typeid(T)) return nullptr;
    const TypeInfo* exact = ExactRegistered(typeid(*p));
    // Casting to void gives the start of the whole object, which can differ from the address of
    // its T part. The returned type's operations need that start.
    if (exact) obj = dynamic_cast<const void*>(p);
    return exact;
}

template <class L>
void DescribeList(TypeInfo& info) {
    using E = typename L::value_type;
    info.kind = TypeKind::List;
    DescribeCommon<L>(info);
    const TypeInfo& element = TypeOf<E>();
    info.elementType = &element;
    NameList(info, element);
    ContainerOps& c = info.container;
    c.count = [](const void* p) { return static_cast<const L*>(p)->size(); };
    c.forEach = [](const void* p, FunctionRef<void(const void*)> f) {
        for (const auto& e : *static_cast<const L*>(p)) {
            // std::vector<bool> yields proxies that have no address of their own, so the callback
            // gets a local copy. That pointer is good only during the call.
            if constexpr (std::is_same_v<E, bool>) {
                bool b = e;
                f(&b);
            } else {
                f(&e);
            }
        }
    };
    c.at = [](const void* p, std::size_t i) -> Value {
        const L& l = *static_cast<const L*>(p);
        if constexpr (std::is_same_v<E, bool>) {
            return Value::From(static_cast<bool>(l[i]));
        } else {
            // Elements that cannot be copied, and the targets of unique_ptr elements, are boxed
            // through Value::Borrow. Such a box depends on the list keeping the element.
            return BoxImpl<E>(&l[i]);
        }
    };
    c.reserve = [](void* p, std::size_t n) { static_cast<L*>(p)->reserve(n); };
    // The conversion runs before push_back, so a value that does not fit throws and leaves the
    // list as it was.
    c.append = [](void* p, Value&& v) { static_cast<L*>(p)->push_back(Take<E>(std::move(v))); };
    c.find = [](const void* p, const Value& key, Value* out) {
        // Lists answer by position: the key is an int32 index.
        const L& l = *static_cast<const L*>(p);
        const std::int32_t* i = key.TryGet<std::int32_t>();
        // With three elements, index 2 is found while 3 and -1 give false. A bad index or key type
        // is an ordinary miss, not an error.
        if (!i || *i < 0 || static_cast<std::size_t>(*i) >= l.size()) return false;
        if (out) {
            if constexpr (std::is_same_v<E, bool>) {
                *out = Value::From(static_cast<bool>(l[*i]));
            } else {
                *out = BoxImpl<E>(&l[*i]);
            }
        }
        return true;
    };
}

template <class M>
void DescribeDictionary(TypeInfo& info) {
    using K = typename M::key_type;
    using V = typename M::mapped_type;
    info.kind = TypeKind::Dictionary;
    DescribeCommon<M>(info);
    const TypeInfo& key = TypeOf<K>();
    const TypeInfo& value = TypeOf<V>();
    info.keyType = &key;
    info.elementType = &value;
    NameDictionary(info, key, value);
    ContainerOps& c = info.container;
    c.count = [](const void* p) { return static_cast<const M*>(p)->size(); };
    c.forEachPair = [](const void* p, FunctionRef<void(const void*, const void*)> f) {
        const M& m = *static_cast<const M*>(p);
        for (auto it = m.begin(); it != m.end(); ++it)
            f(&it->first, &it->second);
    };
    c.reserve = [](void* p, std::size_t n) { static_cast<M*>(p)->reserve(n); };
    c.assign = [](void* p, Value&& k, Value&& v) {
        // Must come before Take, which turns null into the zero value: in a dictionary keyed by
        // int32, a null key would otherwise overwrite the entry for 0.
        if (k.IsNull())
            throw ReflectionException(ReflectionException::Kind::Argument,
                                      "Value cannot be null. (Parameter 'key')", "key");
        K typedKey = Take<K>(std::move(k));
        // Key and value are both converted before the map is touched, so a failed conversion
        // changes nothing. A repeated key keeps its place in the order and gets the new value.
        static_cast<M*>(p)->insert_or_assign(std::move(typedKey), Take<V>(std::move(v)));
    };
    c.find = [](const void* p, const Value& k, Value* out) {
        const M& m = *static_cast<const M*>(p);
        // Looks the key up without the conversions that assign applies, so a key of another type
        // is a miss. With Value as the key type, the boxed key itself is the key.
        const K* typedKey = k.TryGet<K>();
        if constexpr (std::is_same_v<K, Value>) typedKey = &k;
        if (!typedKey) return false;
        auto it = m.find(*typedKey);
        if (it == m.end()) return false;
        if (out) *out = BoxImpl<V>(&it->second);
        return true;
    };
    c.remove = [](void* p, const Value& k) {
        M& m = *static_cast<M*>(p);
        const K* typedKey = k.TryGet<K>();
        if constexpr (std::is_same_v<K, Value>) typedKey = &k;
        // erase keeps the order of the remaining entries, at a cost that grows with the number of
        // entries behind the removed one.
        return typedKey && m.erase(*typedKey) > 0;
    };
    c.keys = [](const void* p) {
        const M& m = *static_cast<const M*>(p);
        std::vector<Value> keys;
        keys.reserve(m.size());
        for (auto it = m.begin(); it != m.end(); ++it)
            keys.push_back(BoxImpl<K>(&it->first));
        return keys;
    };
}

// Constness of the target is dropped, so shared_ptr<const T> and shared_ptr<T> have the same
// elementType.
template <class P>
void DescribePointer(TypeInfo& info) {
    using E = std::remove_cv_t<typename PointerTarget<P>::type>;
    info.kind = TypeKind::Pointer;
    DescribeCommon<P>(info);
    const TypeInfo& target = TypeOf<E>();
    info.elementType = &target;
    NamePointer(info, target);
    info.ops.deref = [](const void* p) -> const void* {
        const P& x = *static_cast<const P*>(p);
        if (!x) return nullptr;
        // Dereferencing and taking the address works alike for all three pointer forms. For an
        // optional, the result points inside the optional itself.
        return static_cast<const void*>(&*x);
    };
}

template <class T>
void DescribeClass(TypeInfo& info) {
    DescribeCommon<T>(info);
    // typeid sees the dynamic type only through a polymorphic class. For other classes exact stays
    // null.
    if constexpr (std::is_polymorphic_v<T>) info.ops.exact = &ExactImpl<T>;
    TypeBuilder<T> builder(info);
    // The first form that compiles wins: an outside Describer, then the type's own Reflect, then
    // RwReflect. The others are not run, so descriptions do not add up.
    if constexpr (HasDescriber<T>) {
        Describer<T>::Reflect(builder);
    } else if constexpr (HasMemberReflect<T>) {
        T::Reflect(builder);
    } else if constexpr (HasAdlReflect<T>) {
        RwReflect(Tag<T>{}, builder);
    } else {
        static_assert(HasAdlReflect<T>,
                      "type is not described: give it static void Reflect(Rw::Reflection::TypeBuilder<T>&)");
    }
    FinishNamed(info);
}

template <class E>
void DescribeEnum(TypeInfo& info) {
    using U = std::underlying_type_t<E>;
    info.kind = TypeKind::Enum;
    DescribeCommon<E>(info);
    // underlying stays null when the underlying type is not one of the primitive kinds.
    if constexpr (kIsPrimitive<U>) info.underlying = &TypeOf<U>();
    // Values above the int64 range wrap: 18446744073709551615 in a uint64 enumeration reads as -1.
    info.ops.toInt = [](const void* p) { return static_cast<std::int64_t>(*static_cast<const E*>(p)); };
    EnumBuilder<E> builder(info);
    if constexpr (HasEnumDescriber<E>) {
        Describer<E>::Reflect(builder);
    } else if constexpr (HasEnumAdlReflect<E>) {
        RwReflect(Tag<E>{}, builder);
    } else {
        static_assert(
            HasEnumAdlReflect<E>,
            "enumeration is not described: write RwReflect(Tag<E>, Rw::Reflection::EnumBuilder<E>&)");
    }
    FinishNamed(info);
}

template <class T>
void Describe(TypeInfo& info) {
    // The order matters: std::string, Value, the containers and the pointers are classes too, and
    // would land in DescribeClass if that branch were tried earlier.
    if constexpr (kIsPrimitive<T>) {
        info.kind = TypeKind::Primitive;
        info.primitive = PrimitiveKindOf<T>();
        DescribeCommon<T>(info);
        DescribePrimitiveNames(info, info.primitive);
    } else if constexpr (std::is_same_v<T, Value>) {
        info.kind = TypeKind::Object;
        DescribeCommon<T>(info);
        DescribeObjectNames(info);
    } else if constexpr (std::is_same_v<T, PlainObject>) {
        info.kind = TypeKind::Class;
        DescribeCommon<T>(info);
        DescribeObjectNames(info);
        // Value and PlainObject take their names from the same call, but only PlainObject goes
        // through FinishNamed.
        FinishNamed(info);
    } else if constexpr (IsVector<T>::value) {
        DescribeList<T>(info);
    } else if constexpr (IsOrderedMap<T>::value) {
        DescribeDictionary<T>(info);
    } else if constexpr (kIsPointerLike<T>) {
        DescribePointer<T>(info);
    } else if constexpr (std::is_enum_v<T>) {
        DescribeEnum<T>(info);
    } else {
        static_assert(std::is_class_v<T>,
                      "only classes, enumerations and the built-in kinds can be described");
        DescribeClass<T>(info);
    }
}

template <class T>
struct Slot {
    // A function-local static is built on first use, so a TypeOf call from another static
    // initializer does not meet an unbuilt TypeInfo. The state beside it is constant-initialized
    // and reads 0 by then.
    static TypeInfo& Storage() {
        static TypeInfo info;
        return info;
    }
    static inline std::atomic<int> state{0};
};

// Describes every type the program mentions before main, so that a name found in data resolves
// even when nothing touched the type yet.
template <class T>
struct AutoRegister {
    static inline const TypeInfo* const info = &TypeOf<T>();
};

}  // namespace detail

template <class T>
const TypeInfo& TypeOf() {
    using U = std::remove_cvref_t<T>;
    if constexpr (!std::is_same_v<U, T>) {
        return TypeOf<U>();
    } else {
        (void)detail::AutoRegister<T>::info;
        // State 2 means finished and skips DescribeOnce. The acquire load lets a thread that sees
        // a released 2 also see the filled TypeInfo.
        if (detail::Slot<T>::state.load(std::memory_order_acquire) == 2) return detail::Slot<T>::Storage();
        return detail::DescribeOnce(detail::Slot<T>::Storage(), detail::Slot<T>::state, &detail::Describe<T>);
    }
}

}  // namespace Rw::Reflection

// Registers a type that the program never names otherwise (it is only ever found by name).
#define RW_REGISTER_TYPE(...)                                                   \
    [[maybe_unused]] static const ::Rw::Reflection::TypeInfo* const RW_CONCAT_( \
        rw_registered_type_, __LINE__) = &::Rw::Reflection::TypeOf<__VA_ARGS__>()
#define RW_CONCAT_(a, b) RW_CONCAT2_(a, b)
#define RW_CONCAT2_(a, b) a##b
