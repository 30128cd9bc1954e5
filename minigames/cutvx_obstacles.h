#pragma once
// The building obstacles of a level that act on own fighters passing by: traps kill them, resist
// walls only block. Each is a unit that loads its building row's model, places it under the
// scene's model container and hands the behaviour to a component on the instance. A record whose
// building id has no row makes nothing (logged once per id).

#include <cstdint>
#include <memory>
#include <unordered_set>

#include "minigames/cutvx_motion.h"
#include "minigames/cutvx_unit_base.h"
#include "platform/physics/physics_events.h"
#include "util/abs_com_mono.h"

class CutVxBuilding;
class IResCache;

namespace CutVx {

class CutVx_ObstacleBase : public CutVx_UnitBase {
public:
    CutVx_ObstacleBase() = default;
    ~CutVx_ObstacleBase() override;

    void OnRelease() override;
    void SetData(std::shared_ptr<DObstacleBase> obstacleConf, const Args& objs) override;
    void SetPosition(engine::Vector3 position) override;
    // False without the instance; otherwise it is activated.
    virtual bool ShowAfterRender();

    void OnCreateModelCallback(IResCache* cache);

    const CutVxBuilding* cfg = nullptr;
    IResCache* resCache = nullptr;

    // The building ids already reported as missing (once each per process).
    static bool ReportMissingRow(std::int32_t buildId);
};

class CutVx_Trap : public CutVx_ObstacleBase {
public:
    bool ShowAfterRender() override;
};

class CutVx_Resist : public CutVx_ObstacleBase {
public:
    bool ShowAfterRender() override;
};

}  // namespace CutVx

// Kills every registered own fighter that enters it; keeps swinging and is never used up.
class CutVxTrap : public CutVxMove, public engine::PhysicsReceiver {
public:
    CutVxTrap() = default;
    CutVxTrap(const CutVxTrap& other) : CutVxMove(other) {}

    void SetData(std::shared_ptr<const CutVx::DMoveBuildObstacle> data,
                 const CutVxBuilding* building) override;
    void OnTriggerEnter(engine::Collider* other) override;
};

// A blocking wall: scaled and turned by its record.
class CutVxResist : public AbsComMono {
public:
    CutVxResist() = default;
    CutVxResist(const CutVxResist& other) : AbsComMono(other) {}

    void SetData(const CutVx::DResistObstacle& data, const CutVxBuilding* building);
};
