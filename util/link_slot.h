#pragma once
// One installed link per interface for the game-utility link tables: a module installs its own,
// and installing null puts back a fresh do-nothing default, so callers never meet a missing link.

#include <memory>
#include <utility>

namespace detail_link_slot {

template <class T>
std::shared_ptr<T>& Slot() {
    static std::shared_ptr<T> slot = std::make_shared<T>();
    return slot;
}

template <class T>
void Install(std::shared_ptr<T> link) {
    Slot<T>() = link ? std::move(link) : std::make_shared<T>();
}

}  // namespace detail_link_slot
