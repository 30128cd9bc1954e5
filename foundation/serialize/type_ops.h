/*
 * Moves data between boxed Values and typed memory, and supplies the templates behind the function
 * pointers in TypeOps. Take moves or copies out a value that already has the right type; otherwise
 * it makes a default T and lets StoreImpl convert into it. StoreImpl calls Take again for
 * elements, keys and pointees, so nested containers convert at every depth. BoxImpl goes the other
 * way, and CanCast and Cast apply a stricter test before they reach Take. EqualsImpl and HashImpl
 * must change together, since equal values need equal hashes.
 */
#pragma once
// Conversions between boxed values and typed storage, and the per-type operations that the
// registry keeps as function pointers (box, store, zero, compare, text).

#include <cstring>
#include <functional>
#include <string>
#include <type_traits>

#include "foundation/base/reflection_exception.h"
#include "foundation/serialize/type_info.h"
#include "foundation/serialize/type_traits.h"

namespace Rw::Reflection {

// The value as a T, converted as a field store converts it: null gives the zero value, an
// integer of the enumeration's underlying type gives the enumeration, a derived object fits a
// shared pointer to its base. Anything else fails with an Argument error.
template <class T>
T Take(Value&& v);
// Hands a new Value to the rvalue overload, so the caller's own Value is not the one moved from.
template <class T>
T Take(const Value& v) {
    return Take<T>(Value(v));
}

// The platform's type test ("v is T"): exact type, or a derived object for a shared pointer to a base.
template <class T>
bool CanCast(const Value& v);
// The platform's cast: null gives the default of T; a value that is not a T fails with InvalidCast.
template <class T>
T Cast(const Value& v);

namespace detail {

void ZeroFields(const TypeInfo& type, void* obj);
// Being noreturn lets Take and StoreImpl end a branch with this call and no return statement.
[[noreturn]] void ThrowCannotConvert(const TypeInfo* from, const TypeInfo& to);
[[noreturn]] void ThrowInvalidCast(const TypeInfo* from, const TypeInfo& to);
std::string SingleToText(float v);
std::string DoubleToText(double v);
std::string CharToText(char16_t c);
std::string EnumToText(const TypeInfo& type, std::int64_t value);
std::size_t HashBytes(const void* p, std::size_t n);

// Resets in place. A pointer lets go of its target without zeroing it, so other owners of a shared
// object see no change; a class is reset through ZeroFields.
template <class T>
void ZeroImpl(void* p) {
    T& x = *static_cast<T*>(p);
    if constexpr (std::is_same_v<T, Value>) {
        x = Value();
    } else if constexpr (std::is_same_v<T, std::string> || IsVector<T>::value || IsOrderedMap<T>::value) {
        x.clear();
    } else if constexpr (kIsPointerLike<T>) {
        x.reset();
    } else if constexpr (kIsPrimitive<T> || std::is_enum_v<T> || std::is_arithmetic_v<T>) {
        x = T{};
    } else {
        ZeroFields(TypeOf<T>(), p);
    }
}

template <class T>
void StoreImpl(void* dst, Value&& v) {
    T& d = *static_cast<T*>(dst);
    // Comes before the null test because an untyped slot holds null as a value in its own right.
    if constexpr (std::is_same_v<T, Value>) {
        d = std::move(v);
        return;
    } else {
        // Null resets the target instead of failing: an int becomes 0, a list becomes empty and a
        // pointer lets go of its object.
        if (v.IsNull()) {
            ZeroImpl<T>(dst);
            return;
        }
        if constexpr (std::is_abstract_v<T> || !std::is_move_assignable_v<T>) {
            ThrowCannotConvert(v.Type(), TypeOf<T>());  // nothing to assign to
        } else if (v.template Is<T>()) {
            // Take and StoreImpl call each other, and this ends only because Is and TryGet agree
            // on the type. If Is said yes where TryGet gave null, the two would recurse without
            // end.
            d = Take<T>(std::move(v));
            return;
        }
        if constexpr (std::is_enum_v<T>) {
            using U = std::underlying_type_t<T>;
            if constexpr (kIsPrimitive<U>) {
                if (const U* u = v.template TryGet<U>()) {
                    // The number is not compared with the enumeration's members, so 7 is stored
                    // even when no member has that value.
                    d = static_cast<T>(*u);
                    return;
                }
            }
        } else if constexpr (IsSharedPtr<T>::value) {
            using E = std::remove_cv_t<typename T::element_type>;
            if (void* p = v.Type()->CastTo(v.Data(), TypeOf<E>())) {
                if (v.IsShared() && v.Shared().use_count() > 0) {
                    // The new pointer joins the box's ownership but points at the E part, which
                    // may lie at another address than the whole object. Both then refer to one
                    // object, and a change through either is seen by both.
                    d = std::shared_ptr<E>(v.Shared(), static_cast<E*>(p));
                    return;
                }
                // Without a shared owner to join, the target gets a copy of its own. A type that
                // cannot be copied falls through to the error at the end.
                if constexpr (detail::kCopyable<E>) {
                    d = std::make_shared<E>(*static_cast<E*>(p));
                    return;
                }
            }
        } else if constexpr (IsUniquePtr<T>::value) {
            using E = typename T::element_type;
            if (v.template Is<E>()) {
                d = std::make_unique<E>(Take<E>(std::move(v)));
                return;
            }
        } else if constexpr (IsOptional<T>::value) {
            // Null was handled above and left the optional empty. Anything else must convert to
            // the value type, so an optional enumeration also accepts its underlying integer.
            d = Take<typename T::value_type>(std::move(v));
            return;
        } else if constexpr (IsVector<T>::value) {
            // Another C++ form of a list (elements by value or by pointer): element by element.
            if (v.Type()->kind == TypeKind::List) {
                const ContainerOps& c = v.Type()->container;
                std::size_t n = c.count(v.Data());
                // Converts into a separate list first: if the third of five elements fails, the
                // target still has its old contents. Boxed int32 elements can become enumerations
                // over int32 this way.
                T out;
                out.reserve(n);
                for (std::size_t i = 0; i < n; ++i)
                    out.push_back(Take<typename T::value_type>(c.at(v.Data(), i)));
                d = std::move(out);
                return;
            }
        } else if constexpr (IsOrderedMap<T>::value) {
            if (v.Type()->kind == TypeKind::Dictionary) {
                const ContainerOps& c = v.Type()->container;
                T out;
                // Keys come in the source's order, which the result keeps. If two of them convert
                // to the same target key, the later value replaces the earlier one.
                for (const Value& key : c.keys(v.Data())) {
                    Value value;
                    c.find(v.Data(), key, &value);
                    out.insert_or_assign(Take<typename T::key_type>(key),
                                         Take<typename T::mapped_type>(value));
                }
                d = std::move(out);
                return;
            }
        }
        // Reached when no branch above returned, so a new conversion must return after its store.
        ThrowCannotConvert(v.Type(), TypeOf<T>());
    }
}

// An empty unique_ptr or optional becomes a null Value, and a full optional is boxed as its bare
// value, without the wrapper. CanCast and StoreImpl count on that form.
template <class T>
Value BoxImpl(const void* p) {
    const T& x = *static_cast<const T*>(p);
    if constexpr (std::is_same_v<T, Value>) {
        return x;
    } else if constexpr (IsSharedPtr<T>::value) {
        return Value::From(x);
    } else if constexpr (IsUniquePtr<T>::value) {
        if (!x) return Value();
        // The unique_ptr stays the owner, so the box must not be used after that pointer drops or
        // replaces its object.
        return Value::Borrow(*x);
    } else if constexpr (IsOptional<T>::value) {
        if (!x) return Value();
        return Value::From(*x);
    } else if constexpr (detail::kCopyable<T>) {
        return Value::From(x);
    } else {
        return Value::Borrow(const_cast<T&>(x));
    }
}

template <class T>
bool EqualsImpl(const void* pa, const void* pb) {
    const T& a = *static_cast<const T*>(pa);
    const T& b = *static_cast<const T*>(pb);
    // Strings are exempt so that they compare by content even when they are not stored inline.
    if constexpr (!kStoredInline<T> && !std::is_same_v<T, std::string>) {
        return pa == pb;  // held by reference: the same object or not
    } else if constexpr (std::is_floating_point_v<T>) {
        return a == b || (a != a && b != b);  // NaN equals NaN, as boxed numbers compare
    } else if constexpr (HasExactEquals<T>) {
        return a.Equals(b);
    } else if constexpr (std::equality_comparable<T>) {
        return a == b;
    } else if constexpr (std::is_trivially_copyable_v<T>) {
        return std::memcmp(pa, pb, sizeof(T)) == 0;
    } else {
        return pa == pb;
    }
}

// Follows the branches of EqualsImpl; a new equality rule there needs a matching hash here.
template <class T>
std::size_t HashImpl(const void* p) {
    const T& x = *static_cast<const T*>(p);
    if constexpr (!kStoredInline<T> && !std::is_same_v<T, std::string>) {
        return std::hash<const void*>{}(p);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (x == 0) return 0;  // +0 and -0 are equal
        // EqualsImpl treats every NaN as equal whatever its bits, so all of them must share one
        // hash.
        if (x != x) return 1;
        return std::hash<T>{}(x);
    } else if constexpr (std::is_integral_v<T>) {
        return std::hash<T>{}(x);
    } else if constexpr (std::is_enum_v<T>) {
        return std::hash<std::underlying_type_t<T>>{}(static_cast<std::underlying_type_t<T>>(x));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return std::hash<std::string>{}(x);
    } else if constexpr (std::is_trivially_copyable_v<T> && !HasExactEquals<T> &&
                         !std::equality_comparable<T>) {
        return HashBytes(p, sizeof(T));
    } else {
        return 0;  // equal by a rule of their own: a constant hash is always consistent
    }
}

template <class T>
std::string TextImpl(const void* p) {
    const T& x = *static_cast<const T*>(p);
    if constexpr (std::is_same_v<T, std::string>) {
        return x;
    } else if constexpr (std::is_same_v<T, Value>) {
        return x.IsNull() ? std::string() : x.Type()->ops.toText(x.Data());
    } else if constexpr (std::is_same_v<T, bool>) {
        // bool and char16_t are integral types too, so they are tested before the to_string
        // branch, which would print true as 1 and the letter A as 65.
        return x ? "True" : "False";
    } else if constexpr (std::is_same_v<T, char16_t>) {
        return CharToText(x);
    } else if constexpr (std::is_same_v<T, float>) {
        return SingleToText(x);
    } else if constexpr (std::is_same_v<T, double>) {
        return DoubleToText(x);
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(x);
    } else if constexpr (std::is_enum_v<T>) {
        return EnumToText(TypeOf<T>(), static_cast<std::int64_t>(x));
    } else if constexpr (std::is_same_v<T, engine::Vector2>) {
        return "(" + SingleToText(x.x) + ", " + SingleToText(x.y) + ")";
    } else if constexpr (std::is_same_v<T, engine::Vector3>) {
        return "(" + SingleToText(x.x) + ", " + SingleToText(x.y) + ", " + SingleToText(x.z) + ")";
    } else if constexpr (std::is_same_v<T, engine::Vector4> || std::is_same_v<T, engine::Quaternion>) {
        return "(" + SingleToText(x.x) + ", " + SingleToText(x.y) + ", " + SingleToText(x.z) + ", " +
               SingleToText(x.w) + ")";
    } else if constexpr (std::is_same_v<T, engine::Rect>) {
        return "(x:" + SingleToText(x.x) + ", y:" + SingleToText(x.y) + ", width:" + SingleToText(x.width) +
               ", height:" + SingleToText(x.height) + ")";
    } else if constexpr (std::is_same_v<T, engine::RectOffset>) {
        // The order is left, right, top, bottom: 1, 2, 3, 4 gives "RectOffset (l:1 r:2 t:3 b:4)".
        return "RectOffset (l:" + std::to_string(x.left) + " r:" + std::to_string(x.right) +
               " t:" + std::to_string(x.top) + " b:" + std::to_string(x.bottom) + ")";
    } else {
        return TypeOf<T>().fullName;  // an object's default text is its type's name
    }
}

// The constructor still runs, since C++ needs a live object, and ZeroImpl then clears what it set.
// A described int field initialized to 5 is 0 here but stays 5 in ConstructImpl.
template <class T>
Value MakeZeroImpl() {
    if constexpr (kStoredInline<T>) {
        T obj{};
        ZeroImpl<T>(&obj);
        return Value::From(obj);
    } else {
        auto obj = std::make_shared<T>();
        ZeroImpl<T>(obj.get());
        return Value::FromShared(TypeOf<T>(), std::move(obj));
    }
}

template <class T>
Value ConstructImpl() {
    if constexpr (kStoredInline<T>) {
        return Value::From(T());
    } else {
        return Value::FromShared(TypeOf<T>(), std::make_shared<T>());
    }
}

}  // namespace detail

template <class T>
T Take(Value&& v) {
    if constexpr (std::is_same_v<T, Value>) {
        return std::move(v);
    } else {
        if (T* p = v.template TryGet<T>()) {
            // Moving out of an object with other owners would empty it for them too, so only an
            // unshared or solely owned one is moved from. Otherwise the value is copied.
            if (!v.IsShared() || v.IsSoleOwner()) return std::move(*p);
            if constexpr (detail::kCopyable<T>) {
                return *p;
            } else {
                detail::ThrowCannotConvert(v.Type(), TypeOf<T>());  // shared and not copyable
            }
        }
        if constexpr (std::is_default_constructible_v<T>) {
            // Null also ends up here, and StoreImpl then zeroes the object, so the result does not
            // keep values set by T's constructor.
            T out{};
            detail::StoreImpl<T>(&out, std::move(v));
            return out;
        } else {
            // There is no object for StoreImpl to fill, so not even null can be converted.
            detail::ThrowCannotConvert(v.Type(), TypeOf<T>());
        }
    }
}

// Narrower than Take: a boxed int32 can be stored into an enumeration over int32, but it does not
// count as one here. Null is not a T either, except when T is Value.
template <class T>
bool CanCast(const Value& v) {
    if constexpr (std::is_same_v<T, Value>) {
        return true;
    } else {
        if (v.IsNull()) return false;
        if (v.template Is<T>()) return true;
        if constexpr (detail::IsSharedPtr<T>::value) {
            return v.Type()->IsAssignableTo(TypeOf<std::remove_cv_t<typename T::element_type>>());
        } else if constexpr (detail::IsOptional<T>::value) {
            // A full optional is boxed as its bare value, so a box of the value type passes as the
            // optional.
            return v.template Is<typename T::value_type>();
        }
        return false;
    }
}

template <class T>
T Cast(const Value& v) {
    if constexpr (std::is_same_v<T, Value>) {
        return v;
    } else {
        // Gives T's default construction, constructor values included, whereas Take zeroes the
        // result for null.
        if (v.IsNull()) return T{};
        // Tested before Take so that its wider conversions do not apply and a mismatch is reported
        // as InvalidCast.
        if (!CanCast<T>(v)) detail::ThrowInvalidCast(v.Type(), TypeOf<T>());
        return Take<T>(v);
    }
}

}  // namespace Rw::Reflection
