#pragma once
// The gems of a level: a gem unit loads the gem model, places it and lets it hop (rows of gems
// 0.1 s apart); an own fighter entering its trigger collects it: the scripts hear
// "CutVxGemReward" with the gem's world position, the unit is released and an effect and a sound
// mark the spot.

#include <cstdint>
#include <memory>

#include "minigames/cutvx_unit_base.h"
#include "platform/physics/physics_events.h"
#include "util/abs_com_mono.h"

class IResCache;

namespace CutVx {

class CutVx_Gem : public CutVx_UnitBase {
public:
    static constexpr const char* kGemUrl = "Assets/Art/Prefab/CutVx/Gem.prefab";
    static constexpr float kHopForce = 4.8f;

    CutVx_Gem() = default;
    ~CutVx_Gem() override;

    void OnRelease() override;
    // Stores the hop delay and pause, then the set-up of the record.
    void SetData(std::shared_ptr<DObstacleBase> record, float delay, float loop, const Args& objs);
    // objs: the gem's position first.
    void SetData(std::shared_ptr<DObstacleBase> obstacleConf, const Args& objs) override;
    void SetPosition(engine::Vector3 position) override;
    virtual bool ShowAfterRender();
    void OnCreateModelCallback(IResCache* cache);

    IResCache* resCache = nullptr;
    engine::Vector3 Pos{};
    float Scale = 1.0f;
    float delay = 0.1f;
    float loop = 0.0f;
};

}  // namespace CutVx

class CutVxGem : public AbsComMono, public engine::PhysicsReceiver {
public:
    static constexpr std::int32_t kEffect = 21003;
    static constexpr std::int32_t kSound = 2023732;

    CutVxGem() = default;
    CutVxGem(const CutVxGem& other) : AbsComMono(other) {}

    void SetData(const CutVx::DGemObstacle* data, std::int32_t index);
    void OnTriggerEnter(engine::Collider* other) override;

    std::int32_t index = -1;
};
