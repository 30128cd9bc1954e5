// Every deferred-callback form the check refuses; each line it flags says what the finding names.
#include "flagged.h"

void Rig::Arm() {
    engine::Unowned([this] { target = nullptr; });  // flagged: captures a raw this
    engine::Unowned([=] { target = nullptr; });     // flagged: captures this by copy-default
    int frames = 0;
    engine::Unowned([&frames] { ++frames; });  // flagged: captures frames by reference
    engine::Unowned([&] { ++frames; });        // flagged: captures everything by reference
    engine::GameObject* go = nullptr;
    engine::Unowned([go] { (void)go; });  // flagged: keeps go, a raw GameObject pointer
    auto* t = GetComponent<engine::Transform>();
    engine::Unowned([t] { (void)t; });                             // flagged: keeps t, a raw engine pointer
    engine::Unowned([self = this] { (void)self; });                // flagged: captures a raw this
    Delegate<void()>::FromCallable([this] { target = nullptr; });  // flagged: captures a raw this
    auto later = [this] { target = nullptr; };
    TimerCallBack::FromCallable(std::move(later));  // flagged: captures a raw this
    Rig* other = nullptr;
    engine::InvokeRepeating(*other, "Tick", 1.0f, 1.0f,
                            [this] { target = nullptr; });                   // flagged: captures a raw this
    engine::ThreadPool::Shared().Run([this] { target = nullptr; });          // flagged: captures a raw this
    engine::DOTween::To([this] { return 0.0f; }, [](float) {}, 1.0f, 1.0f);  // flagged: captures a raw this
    engine::Owned(go, [this] { target = nullptr; });                         // flagged: captures a raw this
    engine::Owned(this, [go] { (void)go; });  // flagged: keeps go, a raw GameObject pointer
}

void Rig::Load() {
    Rig* other = nullptr;
    other->Invoke("Later", 1.0f, [this] { target = nullptr; });  // flagged: captures a raw this
}
