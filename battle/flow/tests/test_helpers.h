#pragma once
// Test stand-ins several battle flow tests use alike: the pool's model requests held until the
// test answers them, and a replay seam that keeps the global events handed to it.

#include <cstddef>
#include <string>
#include <vector>

#include "assets/pool_manager.h"
#include "battle/units/i_replay_links.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"

namespace flow_test {

// The pool's model requests: answered at once (a pooled model) or held until the test answers.
class HeldPool {
public:
    struct Request {
        std::string name;
        PoolManager::PopCallback callback;
    };
    HeldPool() {
        slot = Rw::Patch::Registry::Instance().Find("PoolManager", "GetModelFromPoolSync");
        slot->Set<void(PoolManager*, const std::string&, const std::string&, const PoolManager::PopCallback&,
                       ReLoadClassify, eResCachePolicy)>(
            [this](PoolManager*, const std::string& name, const std::string& variant,
                   const PoolManager::PopCallback& callback, ReLoadClassify, eResCachePolicy) {
                requests.push_back({name + variant, callback});
                if (!hold) Answer(requests.size() - 1);
            });
    }
    ~HeldPool() { slot->Clear(); }
    HeldPool(const HeldPool&) = delete;
    HeldPool& operator=(const HeldPool&) = delete;

    // Answers request i with a fresh object (or none).
    engine::GameObject* Answer(std::size_t i, bool supply = true) {
        engine::GameObject* go = supply ? engine::GameObject::Create(requests[i].name) : nullptr;
        const PoolManager::PopCallback callback = requests[i].callback;
        callback(go);
        return go;
    }

    Rw::Patch::SlotBase* slot = nullptr;
    std::vector<Request> requests;
    bool hold = false;
};

// Replay recording switched on: every global event handed over is kept.
class RecordingReplay : public IReplayLinks {
public:
    bool IsRecording() const override { return true; }
    void RecordValuesEvent(const EventFactory& factory) override {
        if (auto e = factory()) events.push_back(*e);
    }
    std::vector<RecordedEvent> events;
};

}  // namespace flow_test
