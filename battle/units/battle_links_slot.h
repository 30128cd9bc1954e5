#pragma once
// The seams' storage and the bases' request records, shared by the seams' sources (not for units).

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

template <class I>
void Install(std::shared_ptr<I> links) {
    Slot<I>() = links ? std::move(links) : std::make_shared<I>();
}

// The newest value kept, the oldest dropped beyond most.
template <class T>
void Keep(std::deque<T>& kept, T value, std::size_t most) {
    kept.push_back(std::move(value));
    while (kept.size() > most)
        kept.pop_front();
}

}  // namespace battle_links_detail
