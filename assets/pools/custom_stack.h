#pragma once
// A stack kept in a list, bottom (oldest) first: besides push and pop, its elements can be read by
// position from the bottom, listed and visited in ranges. It holds handles and never null.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

#include "assets/pools/nullable.h"

namespace GameMap::Core {

template <NullableHandle T>
class CustomStack {
public:
    using Action = std::function<void(T)>;

    CustomStack() { list.reserve(10); }

    bool IsExist() const { return count() > 0; }
    // The element at `index` from the bottom; null outside 0 .. count - 1.
    T operator[](std::int32_t index) const { return index >= 0 && index < count() ? list[index] : T{}; }

    // A null element is ignored.
    void Push(T element) {
        if (!element) return;
        list.push_back(std::move(element));
        setCount(count() + 1);
    }
    // The top element, removed; null when empty.
    T Pop() {
        if (count() < 1) return T{};
        T element = std::move(list[stackTopIndex]);
        list.erase(list.begin() + stackTopIndex);
        setCount(count() - 1);
        return element;
    }
    // The top element, kept; null when empty. The argument is not used (callers pass one).
    T Peek(const T& /*element*/ = T{}) const { return count() < 1 ? T{} : list[stackTopIndex]; }

    void Clear() {
        list.clear();
        setCount(0);
    }
    bool Contains(const T& item) const { return std::find(list.begin(), list.end(), item) != list.end(); }
    // Bottom to top.
    std::vector<T> ToArray() const { return list; }

    // The elements at 0 .. count - 1 (count read at each step), bottom to top.
    void ForEach(const Action& action) { ForEach(0, action); }
    // The same from `start`; a negative start throws std::out_of_range.
    void ForEach(std::int32_t start, const Action& action) {
        for (std::int32_t i = start; i < count(); ++i)
            action(At(i));
    }
    // The elements at start .. end - 1 when end <= count (read once, before the pass); else none.
    void ForEach(std::int32_t start, std::int32_t end, const Action& action) {
        if (end > count()) return;
        for (std::int32_t i = start; i < end; ++i)
            action(At(i));
    }

private:
    std::int32_t count() const { return m_count; }
    void setCount(std::int32_t value) {
        m_count = value;
        stackTopIndex = value - 1;
    }
    // A copy: the action may change the stack.
    T At(std::int32_t i) const {
        if (i < 0 || static_cast<std::size_t>(i) >= list.size()) throw std::out_of_range("CustomStack index");
        return list[static_cast<std::size_t>(i)];
    }

    std::vector<T> list;
    std::int32_t m_count = 0;
    std::int32_t stackTopIndex = -1;
};

}  // namespace GameMap::Core
