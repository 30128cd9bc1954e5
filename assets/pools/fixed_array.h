#pragma once
// An array of fixed length with identity: what the array pools hand out. It cannot grow, shrink,
// be copied or moved, so a pooled array always has the length of the bucket that made it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>

namespace GameMap::Core {

template <class T>
class FixedArray {
public:
    // `length` value-initialised slots (zero, null, the zero vector).
    explicit FixedArray(std::size_t length) : m_items(std::make_unique<T[]>(length)), m_length(length) {}
    FixedArray(const FixedArray&) = delete;
    FixedArray& operator=(const FixedArray&) = delete;

    std::int32_t Length() const { return static_cast<std::int32_t>(m_length); }
    std::size_t size() const { return m_length; }
    bool empty() const { return m_length == 0; }

    T& operator[](std::size_t i) { return m_items[i]; }
    const T& operator[](std::size_t i) const { return m_items[i]; }
    // Bounds-checked (std::out_of_range).
    T& at(std::size_t i) { return i < m_length ? m_items[i] : throw std::out_of_range("FixedArray index"); }
    const T& at(std::size_t i) const { return const_cast<FixedArray&>(*this).at(i); }

    T* data() { return m_items.get(); }
    const T* data() const { return m_items.get(); }
    T* begin() { return data(); }
    T* end() { return data() + m_length; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + m_length; }
    std::span<T> Span() { return {data(), m_length}; }
    std::span<const T> Span() const { return {data(), m_length}; }

private:
    std::unique_ptr<T[]> m_items;
    std::size_t m_length;
};

}  // namespace GameMap::Core
