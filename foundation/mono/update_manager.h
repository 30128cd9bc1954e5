#pragma once
// Registry of per-frame actions with priorities and optional groups, run by the hidden component
// RwSingleMono. Order of a pass: actions of priority 0 or below first (the latest registered
// first), then the positive priorities from the lowest to the highest (the latest registered first
// among equals). An action is held once; registering it again with another priority moves it.

#include "foundation/base/delegate.h"

namespace Rw::Mono {

class UpdateManager {
public:
    using Action = Delegate<void()>;

    // `group` is any object whose identity groups actions (null for none).
    static void Regist(const Action& action, int priority, const void* group = nullptr);
    static void Unregist(const Action& action, const void* group = nullptr);
    // Removes every action of the group, also one registered again without it.
    static void UnregistGroup(const void* group);
};

}  // namespace Rw::Mono
