#pragma once
// An array list that grows by doubling (at least 32 slots), trims only when asked (ToArray) and
// sorts with a stable exchange sort. Slots past Size() hold default values.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "foundation/patch/patch_hook.h"

template <typename T>
class BetterList {
public:
    // Negative when left comes before right, 0 when equal, positive when after; built from `<`.
    using CompareFunc = std::function<int32_t(const T& left, const T& right)>;

    BetterList() = default;
    BetterList(BetterList&& other) noexcept
        : buffer(std::move(other.buffer)),
          capacity(std::exchange(other.capacity, 0)),
          size(std::exchange(other.size, 0)) {}
    BetterList& operator=(BetterList&& other) noexcept {
        buffer = std::move(other.buffer);
        capacity = std::exchange(other.capacity, 0);
        size = std::exchange(other.size, 0);
        return *this;
    }
    explicit BetterList(int32_t cacheSize) {
        if (cacheSize < 0)
            throw std::invalid_argument("BetterList: negative cacheSize " + std::to_string(cacheSize));
        buffer = std::make_unique<T[]>(static_cast<std::size_t>(cacheSize));
        capacity = cacheSize;
    }

    int32_t Size() const { return size; }
    int32_t Capacity() const { return capacity; }

    void Add(T item) {
        RW_PATCH(BetterList, Add, item);
        if (size == Capacity()) AllocateMore();
        buffer[static_cast<std::size_t>(size++)] = std::move(item);
    }

    // Adds the first Size() items of `range` as they are when the call starts (so adding a list
    // to itself doubles it instead of running forever).
    void AddRange(const BetterList& range) {
        RW_PATCH_OVERLOAD(BetterList, AddRange, 0, range);
        const int32_t count = range.size;
        for (int32_t i = 0; i < count; ++i)
            Add(range.buffer[static_cast<std::size_t>(i)]);
    }
    void AddRange(std::span<const T> range) {
        RW_PATCH_OVERLOAD(BetterList, AddRange, 1, range);
        if (range.empty()) return;
        if (Overlaps(range)) {
            // A view of our own storage (ToArray) would dangle once Add grows it.
            const std::vector<T> copy(range.begin(), range.end());
            AddRange(std::span<const T>(copy));
            return;
        }
        for (const T& item : range)
            Add(item);
    }

    // Inside [0, Size()) shifts the later items up; any other index appends.
    void Insert(int32_t index, T item) {
        RW_PATCH(BetterList, Insert, index, item);
        if (size == Capacity()) AllocateMore();
        if (index < 0 || index >= size) {
            Add(std::move(item));
            return;
        }
        T* first = buffer.get() + index;
        std::move_backward(first, buffer.get() + size, buffer.get() + size + 1);
        *first = std::move(item);
        ++size;
    }

    bool Contains(const T& item) const {
        RW_PATCH(BetterList, Contains, item);
        return IndexOf(item) >= 0;
    }
    int32_t IndexOf(const T& item) const {
        RW_PATCH(BetterList, IndexOf, item);
        const T* first = buffer.get();
        const T* end = first + size;
        const T* it = std::find(first, end, item);
        return it == end ? -1 : static_cast<int32_t>(it - first);
    }

    bool Remove(const T& item) {
        RW_PATCH(BetterList, Remove, item);
        const int32_t index = IndexOf(item);
        if (index < 0) return false;
        RemoveAt(index);
        return true;
    }
    // An index outside [0, Size()) does nothing.
    void RemoveAt(int32_t index) {
        RW_PATCH(BetterList, RemoveAt, index);
        if (index < 0 || index >= size) return;
        std::move(buffer.get() + index + 1, buffer.get() + size, buffer.get() + index);
        --size;
        buffer[static_cast<std::size_t>(size)] = T{};
    }

    // The last item, removed; a default one when empty.
    T Pop() {
        RW_PATCH(BetterList, Pop);
        if (size == 0) return T{};
        --size;
        T item = std::move(buffer[static_cast<std::size_t>(size)]);
        buffer[static_cast<std::size_t>(size)] = T{};
        return item;
    }

    // Keeps the storage.
    void Clear() {
        RW_PATCH(BetterList, Clear);
        std::fill(buffer.get(), buffer.get() + size, T{});
        size = 0;
    }
    void Release() {
        RW_PATCH(BetterList, Release);
        buffer.reset();
        capacity = 0;
        size = 0;
    }

    // Trims the storage to exactly Size() items and returns a view of it (not a copy); empty, with
    // the storage dropped, when the list is empty. The view is invalidated by the next growth.
    std::span<T> ToArray() {
        Trim();
        return std::span<T>(buffer.get(), static_cast<std::size_t>(size));
    }

    // Exchange sort over the first Size() items; equal items are never swapped, so it is stable.
    void Sort(const CompareFunc& comparer) {
        RW_PATCH(BetterList, Sort, comparer);
        int32_t start = 0;
        bool changed = true;
        while (changed) {
            changed = false;
            for (int32_t i = start; i < size - 1; ++i) {
                auto& left = buffer[static_cast<std::size_t>(i)];
                auto& right = buffer[static_cast<std::size_t>(i) + 1];
                if (comparer(left, right) > 0) {
                    std::swap(left, right);
                    changed = true;
                } else if (!changed) {
                    start = i == 0 ? 0 : i - 1;
                }
            }
        }
    }

    // Checked against Size(): slots past it are not items.
    T& operator[](int32_t i) { return buffer[CheckedIndex(i)]; }
    const T& operator[](int32_t i) const { return buffer[CheckedIndex(i)]; }

    // Re-reads Size() at every step, so items added during a loop are visited too. The reference
    // it yields is invalidated when the loop body makes the list grow.
    template <typename List, typename Item>
    class Enumerator {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;

        Enumerator() = default;
        explicit Enumerator(List* list) : list(list) {}
        Item& operator*() const { return list->buffer[static_cast<std::size_t>(index)]; }
        Enumerator& operator++() {
            ++index;
            return *this;
        }
        void operator++(int) { ++index; }
        bool operator==(std::default_sentinel_t) const { return index >= list->size; }

    private:
        List* list = nullptr;
        int32_t index = 0;
    };
    Enumerator<BetterList, T> begin() { return Enumerator<BetterList, T>(this); }
    Enumerator<const BetterList, const T> begin() const {
        return Enumerator<const BetterList, const T>(this);
    }
    std::default_sentinel_t end() const { return {}; }

private:
    void AllocateMore() {
        const int32_t grownCapacity = buffer ? std::max(capacity * 2, 32) : 32;
        Reallocate(grownCapacity);
    }

    void Trim() {
        if (size < 1) {
            Release();
        } else if (size < capacity) {
            Reallocate(size);
        }
    }

    void Reallocate(int32_t newCapacity) {
        auto moved = std::make_unique<T[]>(static_cast<std::size_t>(newCapacity));
        std::move(buffer.get(), buffer.get() + size, moved.get());
        buffer = std::move(moved);
        capacity = newCapacity;
    }

    std::size_t CheckedIndex(int32_t i) const {
        if (i < 0 || i >= size)
            throw std::out_of_range("BetterList: index " + std::to_string(i) + " out of range (size " +
                                    std::to_string(size) + ")");
        return static_cast<std::size_t>(i);
    }

    bool Overlaps(std::span<const T> range) const {
        if (!buffer) return false;
        const T* first = buffer.get();
        const T* last = first + capacity;
        return std::less_equal<const T*>{}(first, range.data()) && std::less<const T*>{}(range.data(), last);
    }

    std::unique_ptr<T[]> buffer;  // none until the first growth; `capacity` slots
    int32_t capacity = 0;
    int32_t size = 0;
};
