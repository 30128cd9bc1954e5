/*
 * Sorts C++ types at compile time by exact matching: partial specialisations recognise containers
 * and pointer-like wrappers, and PrimitiveKindOf maps numbers, text and math types to a
 * PrimitiveKind. Nothing here strips const or references, so callers pass the bare type; a const
 * std::vector, for example, does not count as a vector. IsCopyable looks through containers to
 * their elements, which the standard trait does not do for std::vector.
 */
#pragma once
// Compile-time classification of C++ types into the kinds the type registry knows.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <tsl/ordered_map.h>

#include "foundation/serialize/type_info.h"
#include "platform/math/quaternion.h"
#include "platform/math/rect.h"
#include "platform/math/rect_offset.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"

namespace Rw::Reflection::detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsOrderedMap : std::false_type {};
template <class K, class V, class H, class E, class A, class C, class I>
struct IsOrderedMap<tsl::ordered_map<K, V, H, E, A, C, I>> : std::true_type {};

template <class T>
struct IsUniquePtr : std::false_type {};
template <class T, class D>
struct IsUniquePtr<std::unique_ptr<T, D>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// All three can be empty, so code that reaches for the target has to test for that first.
template <class T>
inline constexpr bool kIsPointerLike = IsSharedPtr<T>::value || IsUniquePtr<T>::value || IsOptional<T>::value;

// Both smart pointers name their target element_type; std::optional has no such member and needs
// the specialisation below.
template <class T>
struct PointerTarget {
    using type = typename T::element_type;
};
template <class T>
struct PointerTarget<std::optional<T>> {
    using type = T;
};

// Copyable as far as containers go (std::vector reports a copy constructor even for move-only
// elements).
template <class T>
struct IsCopyable : std::is_copy_constructible<T> {};
// Recurses through nesting: a vector of vectors of unique_ptr goes to the inner vector, then to
// the unique_ptr, and ends false, where std::is_copy_constructible on the outer vector says true.
template <class T, class A>
struct IsCopyable<std::vector<T, A>> : IsCopyable<T> {};
template <class K, class V, class H, class E, class A, class C, class I>
struct IsCopyable<tsl::ordered_map<K, V, H, E, A, C, I>> : std::conjunction<IsCopyable<K>, IsCopyable<V>> {};
// The standard trait does follow an optional's element, but it would still pass an optional vector
// of unique_ptr, so the element is asked through IsCopyable.
template <class T>
struct IsCopyable<std::optional<T>> : IsCopyable<T> {};
template <class T>
inline constexpr bool kCopyable = IsCopyable<T>::value;

// Matches by type identity, not by size: char16_t gives Char while std::uint16_t gives UInt16, and
// enums and std::int8_t give None. Where std::int64_t is long, long long gives None too.
template <class T>
constexpr PrimitiveKind PrimitiveKindOf() {
    if constexpr (std::is_same_v<T, std::string>)
        return PrimitiveKind::String;
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return PrimitiveKind::Int32;
    else if constexpr (std::is_same_v<T, std::uint32_t>)
        return PrimitiveKind::UInt32;
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return PrimitiveKind::Int64;
    else if constexpr (std::is_same_v<T, std::uint64_t>)
        return PrimitiveKind::UInt64;
    else if constexpr (std::is_same_v<T, std::int16_t>)
        return PrimitiveKind::Int16;
    else if constexpr (std::is_same_v<T, std::uint16_t>)
        return PrimitiveKind::UInt16;
    else if constexpr (std::is_same_v<T, std::uint8_t>)
        return PrimitiveKind::Byte;
    else if constexpr (std::is_same_v<T, bool>)
        return PrimitiveKind::Boolean;
    else if constexpr (std::is_same_v<T, char16_t>)
        return PrimitiveKind::Char;
    else if constexpr (std::is_same_v<T, double>)
        return PrimitiveKind::Double;
    else if constexpr (std::is_same_v<T, float>)
        return PrimitiveKind::Single;
    else if constexpr (std::is_same_v<T, engine::Vector2>)
        return PrimitiveKind::Vector2;
    else if constexpr (std::is_same_v<T, engine::Vector3>)
        return PrimitiveKind::Vector3;
    else if constexpr (std::is_same_v<T, engine::Vector4>)
        return PrimitiveKind::Vector4;
    else if constexpr (std::is_same_v<T, engine::Quaternion>)
        return PrimitiveKind::Quaternion;
    else if constexpr (std::is_same_v<T, engine::Rect>)
        return PrimitiveKind::Rect;
    else if constexpr (std::is_same_v<T, engine::RectOffset>)
        return PrimitiveKind::RectOffset;
    else
        return PrimitiveKind::None;
}

template <class T>
inline constexpr bool kIsPrimitive = PrimitiveKindOf<T>() != PrimitiveKind::None;

// Both operands are const, so an Equals that is not a const method, or that takes a non-const
// reference, makes the concept false instead of breaking the build.
template <class T>
concept HasExactEquals = requires(const T& a, const T& b) {
    { a.Equals(b) } -> std::convertible_to<bool>;
};

}  // namespace Rw::Reflection::detail
