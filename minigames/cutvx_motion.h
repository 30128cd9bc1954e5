#pragma once
// Small motion components of the cut mini-game's obstacles: CutVxMove swings a gate or trap from
// side to side around its record's position (and shows the plane it moves on), CutVxSpringback
// makes a gem hop and rest, CutVxRotation spins an object about its y axis.

#include <memory>

#include "assets/pooled_class_object.h"
#include "minigames/obstacle_records.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "util/abs_com_mono.h"

class IResCache;
class CutVxBuilding;

namespace CutVx {
class CutVx_ObstacleBase;
}

class CutVxMove : public AbsComMono {
public:
    static constexpr const char* kMovePlaneUrl = "Assets/Art/Prefab/CutVx/MovePlane.prefab";

    CutVxMove() = default;
    CutVxMove(const CutVxMove& other) : AbsComMono(other) {}

    // Takes the record; in play mode also places the component at the record's position, starts
    // the swing and shows the move plane. The building row is not used.
    virtual void SetData(std::shared_ptr<const CutVx::DMoveBuildObstacle> data,
                         const CutVxBuilding* building);
    // One frame of the swing (the gate's own frame step runs it first).
    void Update() override;
    void OnDestroy() override;

    void ShowMovePlane();
    void OnCreateModelCallback(IResCache* cache);

    Pool::PoolRef<CutVx::CutVx_ObstacleBase> obstacle;  // the unit this component belongs to
    std::shared_ptr<const CutVx::DMoveBuildObstacle> tallyObstacle;
    bool isMoveRight = false;
    float moveVal = 0.0f;
    IResCache* resCache = nullptr;  // handle of the move plane, given back when the component goes
    engine::Ref<engine::GameObject> Obj;
    bool IsMoveing = false;
};

class CutVxSpringback : public AbsComMono {
public:
    CutVxSpringback() = default;
    CutVxSpringback(const CutVxSpringback& other) : AbsComMono(other) {}

    void Start() override;
    void LateUpdate() override;

    void SetData(float delay, float startForce, float loop);
    void Reset();

    engine::Vector3 moveDirection{};
    float verticalSpeed = 0.0f;
    float gravity = -9.8f;
    float startForce = 2.0f;
    float loopVal = -0.2f;
    float delay = 0.0f;
    float readTime = 0.0f;
    float loop = 0.0f;
};

class CutVxRotation : public AbsComMono {
public:
    CutVxRotation() = default;
    CutVxRotation(const CutVxRotation& other)
        : AbsComMono(other), speed(other.speed), angleV3(other.angleV3) {}

    void LateUpdate() override;

    float speed = 60.0f;
    engine::Vector3 angleV3{};
};
