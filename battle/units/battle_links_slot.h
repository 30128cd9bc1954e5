#pragma once
// The seams' storage and the bases' request records, shared by the seams' sources (not for units).

#include <atomic>
#include <cstddef>
#include <deque>
#include <memory>
#include <utility>

#include "platform/base/no_destructor.h"

namespace battle_links_detail {

// One installed seam, or its base; never torn down, as singletons going at exit may still ask.
template <class I>
std::shared_ptr<I>& Slot() {
    static NoDestructor<std::shared_ptr<I>> links(std::make_shared<I>());
    return links.get();
}

// The address of the seam in Slot<I>(), kept beside it for the accessors, which run many times a
// frame: null until the slot is first asked for, then moved by every Install.
template <class I>
constinit inline std::atomic<I*> g_current{nullptr};

// The installed seam (or its base).
template <class I>
I& Current() {
    if (I* current = g_current<I>.load(std::memory_order_acquire)) [[likely]]
        return *current;
    I* made = Slot<I>().get();
    I* expected = nullptr;
    // Only a first look stores; an Install in between has already stored its own seam.
    g_current<I>.compare_exchange_strong(expected, made, std::memory_order_acq_rel);
    return *g_current<I>.load(std::memory_order_acquire);
}

template <class I>
void Install(std::shared_ptr<I> links) {
    std::shared_ptr<I> next = links ? std::move(links) : std::make_shared<I>();
    g_current<I>.store(next.get(), std::memory_order_release);
    // The seam replaced goes last, when its successor already answers.
    Slot<I>().swap(next);
}

// The newest value kept, the oldest dropped beyond most.
template <class T>
void Keep(std::deque<T>& kept, T value, std::size_t most) {
    kept.push_back(std::move(value));
    while (kept.size() > most)
        kept.pop_front();
}

}  // namespace battle_links_detail
