#pragma once
// A list without duplicates whose own loop tolerates removals made by the visited callbacks: a
// removal applies at once and moves the running loop position, so no element is skipped or
// visited twice. Elements added during a loop are visited by the next one.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/patch/patch_hook.h"

template <typename T>
class IterList {
public:
    explicit IterList(int32_t capacity = 0) {
        if (capacity > 0) coms.reserve(static_cast<std::size_t>(capacity));
    }

    // Appends unless an equal element is already present.
    void Add(T value) {
        RW_PATCH(IterList, Add, value);
        if (!Contains(value)) coms.push_back(std::move(value));
    }

    // Removes the first equal element; returns whether one was found.
    bool Remove(const T& value) {
        RW_PATCH(IterList, Remove, value);
        auto it = std::find(coms.begin(), coms.end(), value);
        if (it == coms.end()) return false;
        const auto index = static_cast<int32_t>(it - coms.begin());
        coms.erase(it);
        if (iterating) Removed(index);
        return true;
    }

    // Inside a running loop this keeps the loop position right, as Remove does.
    void RemoveAt(int32_t index) {
        RW_PATCH(IterList, RemoveAt, index);
        CheckIndex(index, "RemoveAt");
        coms.erase(coms.begin() + index);
        if (iterating) Removed(index);
    }

    // Inside a running loop this also ends the loop: nothing is left to visit.
    void Clear() {
        RW_PATCH(IterList, Clear);
        coms.clear();
        if (iterating) forCount = 0;
    }

    // The element, or a default one at Count or beyond.
    const T operator[](int32_t index) const {
        if (index >= Count()) return T{};
        CheckIndex(index, "index");
        return coms[static_cast<std::size_t>(index)];
    }
    void Set(int32_t index, T value) {
        RW_PATCH(IterList, Set, index, value);
        CheckIndex(index, "Set");
        coms[static_cast<std::size_t>(index)] = std::move(value);
    }

    bool Contains(const T& value) const {
        RW_PATCH(IterList, Contains, value);
        return std::find(coms.begin(), coms.end(), value) != coms.end();
    }
    int32_t Count() const {
        RW_PATCH(IterList, Count);
        return static_cast<int32_t>(coms.size());
    }

    // Calls callback(element) for the elements present when the loop starts. A callback returning
    // bool ends the loop at the first true. The callback gets its own copy of the element, which
    // stays valid when the callback removes it.
    template <typename F>
    void Foreach(F&& callback) {
        if (iterating) throw std::logic_error("IterList: Foreach called from inside its own Foreach");
        forIdx = 0;
        forCount = Count();
        if (forCount == 0) return;
        iterating = true;
        struct EndLoop {
            bool& iterating;
            ~EndLoop() { iterating = false; }
        } endLoop{iterating};
        do {
            if (forIdx < 0 || forIdx >= Count()) break;
            T item = coms[static_cast<std::size_t>(forIdx)];
            if constexpr (std::is_same_v<std::invoke_result_t<F&, T&>, bool>) {
                if (std::invoke(callback, item)) return;
            } else {
                std::invoke(callback, item);
            }
            ++forIdx;
        } while (forIdx < forCount);
    }

private:
    // An element added during the loop lies at or beyond forCount: removing it again must not
    // shorten the loop, or the last element the loop counts would be skipped.
    void Removed(int32_t index) {
        if (index < forCount) --forCount;
        if (index <= forIdx) --forIdx;
    }

    void CheckIndex(int32_t index, const char* what) const {
        if (index < 0 || index >= Count())
            throw std::out_of_range(std::string("IterList::") + what + ": index " + std::to_string(index) +
                                    " out of range (count " + std::to_string(Count()) + ")");
    }

    std::vector<T> coms;
    int32_t forIdx = 0;    // the element the running loop visits
    int32_t forCount = 0;  // elements the running loop still counts as present
    bool iterating = false;
};
