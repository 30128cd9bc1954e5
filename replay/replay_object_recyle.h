#pragma once
// What the object index table keeps for an object that has ended: later events for its index are
// logged and dropped, and it is never given back to a pool.

#include <cstdint>
#include <string>

#include "replay/i_replay_object.h"

class ReplayObjectRecyle : public IReplayObject {
public:
    std::int32_t index = 0;
    std::string asset;
    float life_time = 0;

    ReplayObjectRecyle(std::int32_t index, std::string asset, float lifeTime);

    engine::Transform* transform() override { return nullptr; }
    engine::GameObject* gameObject() override { return nullptr; }
    std::int32_t GetAssetHash() override { return -1; }
    void Excute(const ReplayObjectEventBase& evt) override;
    void SetLerp(bool) override {}
};
