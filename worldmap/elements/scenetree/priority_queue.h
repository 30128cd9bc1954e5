#pragma once
// A binary heap with the greatest element (by the comparer) on top. Index 0 is the top; the
// parent of n >= 1 is n / 2 and the children of n are 2n and 2n + 1, so the top has the single
// child 1. Equal elements never change places. The array grows by doubling.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "worldmap/elements/scenetree/scene_tree_exception.h"

namespace WorldMapFrameWork {

template <class T>
class PriorityQueue {
public:
    // 1 when x is greater, 0 when equal, -1 when smaller.
    using Comparison = std::function<int(const T&, const T&)>;

    PriorityQueue() : PriorityQueue(16, nullptr) {}
    explicit PriorityQueue(int32_t capacity) : PriorityQueue(capacity, nullptr) {}
    explicit PriorityQueue(Comparison comparer) : PriorityQueue(16, std::move(comparer)) {}
    // A capacity below 1 could never grow: refused (SceneTreeException naming it). Without a
    // comparer, T's own ordering.
    PriorityQueue(int32_t capacity, Comparison comparer) : comparer(std::move(comparer)) {
        if (capacity < 1)
            throw SceneTreeException("PriorityQueue: capacity " + std::to_string(capacity) + " is below 1");
        if (!this->comparer) this->comparer = DefaultComparison;
        heap.resize(static_cast<std::size_t>(capacity));
    }

    int32_t Count() const { return m_Count; }

    void Push(T v) {
        if (static_cast<std::size_t>(m_Count) == heap.size()) heap.resize(2 * heap.size());
        int32_t n = m_Count++;
        while (n > 0 && comparer(v, heap[Index(n / 2)]) > 0) {
            heap[Index(n)] = std::move(heap[Index(n / 2)]);
            n /= 2;
        }
        heap[Index(n)] = std::move(v);
    }

    // Throws SceneTreeException "优先队列为空" when empty.
    T Pop() {
        T top = Top();
        --m_Count;
        heap[0] = std::move(heap[Index(m_Count)]);
        heap[Index(m_Count)] = T{};  // the queue keeps nothing it no longer holds
        if (m_Count > 0) {
            const T v = heap[0];
            int32_t n = 0;
            int32_t c = 2 * n;
            while (c < m_Count) {
                if (c + 1 < m_Count && comparer(heap[Index(c + 1)], heap[Index(c)]) > 0) ++c;
                // c == n: v against itself, which only a comparer that finds an element below
                // itself (a NaN weight) gets past; moving it onto itself would loop forever.
                if (c == n || comparer(v, heap[Index(c)]) >= 0) break;
                heap[Index(n)] = heap[Index(c)];
                n = c;
                c = 2 * c;
            }
            heap[Index(n)] = v;
        }
        return top;
    }

    const T& Top() const {
        if (m_Count == 0) throw SceneTreeException("优先队列为空");
        return heap[0];
    }

private:
    static int DefaultComparison(const T& x, const T& y) {
        if (y < x) return 1;
        if (x < y) return -1;
        return 0;
    }
    static std::size_t Index(int32_t n) { return static_cast<std::size_t>(n); }

    Comparison comparer;
    std::vector<T> heap;
    int32_t m_Count = 0;
};

}  // namespace WorldMapFrameWork
