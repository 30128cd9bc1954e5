/*
 * Callbacks in forms the lifetime check accepts: run at once, tied to an owner that covers what
 * they capture, or holding values and guarded references instead of raw pointers.
 */
#include "sound.h"

#include <algorithm>

void Holder::Arm(engine::GameObject* param) {
    engine::Transform* local = nullptr;  // a local: this call only
    std::vector<int> v;
    std::sort(v.begin(), v.end(), [this](int a, int b) { return a < b + count; });  // runs now
    engine::Owned(this, [this] { ++count; });
    engine::Owned(this, [this, self = engine::Ref<Holder>(this)] { ++count; });
    // Owner and captured pointer are the same object, so the raw pointer passes.
    engine::Owned(param, [param] { (void)param; });
    // Copies the number; `this` is not captured.
    engine::Unowned([n = count] { (void)n; });
    engine::Unowned([ref = engine::Ref<engine::GameObject>(param)] { (void)ref; });
    auto shared = std::make_shared<int>(0);
    // The captured shared_ptr keeps the int alive.
    engine::Unowned([shared] { ++*shared; });
    Delegate<void()>::FromCallable(engine::Owned(this, [this] { ++count; }));
    Invoke("Later", 1.0f, [this] { ++count; });                               // runs on this
    engine::InvokeRepeating(*this, "Tick", 1.0f, 1.0f, [this] { ++count; });  // runs on this
    (void)local;
}

void Manager::Arm() {
    engine::Unowned([this] { ++ticks; });  // a process-wide singleton never goes
}

void Plain::Arm() {
    engine::Owned(m_life, [this] { ++n; });
    engine::Unowned([self = engine::Watched<Plain>(this, m_life)] {  // checks its owner itself
        if (Plain* me = self.Get()) ++me->n;
    });
}
