#pragma once
// What the pools of class types hold: a handle that can be null and reads as false when it is
// (a raw pointer, a shared_ptr, an engine Ref).

#include <concepts>
#include <cstddef>

namespace GameMap::Core {

template <class T>
concept NullableHandle = std::constructible_from<T, std::nullptr_t> && std::equality_comparable<T> &&
    requires(const T& handle) {
    static_cast<bool>(handle);
};

}  // namespace GameMap::Core
