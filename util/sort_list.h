#pragma once
// A list kept in order by binary insertion. Elements that compare equal keep their insertion
// order: a new one goes after all its equals.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "foundation/patch/patch_hook.h"

template <typename T>
class SortList {
public:
    // Negative when t1 comes before t2, 0 when equal, positive when after. Build it from `<`
    // (e.g. (a > b) - (a < b)), never by subtracting: the difference can overflow.
    using SortCompareDelegate = std::function<int32_t(const T& t1, const T& t2)>;

    // Without a comparison the list keeps the order of Add calls.
    explicit SortList(SortCompareDelegate sortCompare, int32_t capacity = 0)
        : sortCompare(std::move(sortCompare)) {
        if (capacity > 0) coms.reserve(static_cast<std::size_t>(capacity));
    }

    void Add(T value) {
        RW_PATCH(SortList, Add, value);
        if (!sortCompare || coms.empty()) {
            coms.push_back(std::move(value));
            return;
        }
        const std::size_t at = InsertionIndex(value);
        coms.insert(coms.begin() + static_cast<std::ptrdiff_t>(at), std::move(value));
    }

    // Removes the first equal element; returns whether one was found.
    bool Remove(const T& value) {
        RW_PATCH(SortList, Remove, value);
        auto it = std::find(coms.begin(), coms.end(), value);
        if (it == coms.end()) return false;
        coms.erase(it);
        return true;
    }
    void RemoveAt(int32_t index) {
        RW_PATCH(SortList, RemoveAt, index);
        CheckIndex(index, "RemoveAt");
        coms.erase(coms.begin() + index);
    }
    void Clear() {
        RW_PATCH(SortList, Clear);
        coms.clear();
    }

    // The element, or a default one at Count or beyond.
    const T operator[](int32_t index) const {
        if (index >= Count()) return T{};
        CheckIndex(index, "index");
        return coms[static_cast<std::size_t>(index)];
    }
    // Replaces the element in place; the list is not re-sorted.
    void Set(int32_t index, T value) {
        RW_PATCH(SortList, Set, index, value);
        CheckIndex(index, "Set");
        coms[static_cast<std::size_t>(index)] = std::move(value);
    }

    bool Contains(const T& value) const {
        RW_PATCH(SortList, Contains, value);
        return std::find(coms.begin(), coms.end(), value) != coms.end();
    }
    int32_t Count() const {
        RW_PATCH(SortList, Count);
        return static_cast<int32_t>(coms.size());
    }

private:
    bool Before(const T& a, const T& b) const { return sortCompare(a, b) < 0; }

    // Binary search over [s, e] keeping "the element at s does not come after t".
    std::size_t InsertionIndex(const T& t) const {
        std::size_t s = 0;
        std::size_t e = coms.size() - 1;
        for (;;) {
            if (Before(t, coms[s])) return s;
            if (s == e) return s + 1;
            if (e - s == 1) return Before(t, coms[e]) ? e : e + 1;
            const std::size_t mid = s + (e - s) / 2;
            if (Before(t, coms[mid]))
                e = mid;
            else
                s = mid;
        }
    }

    void CheckIndex(int32_t index, const char* what) const {
        if (index < 0 || index >= Count())
            throw std::out_of_range(std::string("SortList::") + what + ": index " + std::to_string(index) +
                                    " out of range (count " + std::to_string(Count()) + ")");
    }

    std::vector<T> coms;
    SortCompareDelegate sortCompare;
};
