#pragma once
// The fighters of the cut mini-game: own soldiers and heroes the player leads to the castle,
// neutral ones that join on lasting contact with an own fighter, and enemies guarding trigger
// areas. A fighter is a pooled unit that owns an invisible physics object (rigid body and sphere
// collider under the scene's model container) and borrows a soldier render that eases after it.
// Fighters fight by touching: while locked on an enemy a fighter pushes toward it, and every
// 0.3 s of locked time it hurts one enemy it touches.
//
// The lock holds the enemy's index and is resolved through the unit registry at every use: an
// enemy that died or went back to its pool (and may already serve another unit) drops the lock.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "minigames/cutvx_unit_base.h"
#include "modes/action/act_game_config.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"

namespace engine {
class Rigidbody;
}
class CutVxSoldierRender;
class TriggerArea;

namespace CutVx {

class CutVxPlayerModel {
public:
    std::int32_t cutHp = 0;
    std::int32_t maxHp = 0;
    std::int32_t atk = 0;
    std::int32_t def = 0;
};

class CutVx_Player;

// One hit: the defender loses the attacker's attack less the attacker's own defence.
class HurtManager {
public:
    void Hurt(CutVx_Player* attacker, CutVx_Player* defender);
};

class CutVx_Player : public CutVx_UnitBase {
public:
    using Action = std::function<void()>;

    static constexpr float kHurtInterval = 0.3f;
    static constexpr std::int32_t kBornSound = 2023731;
    static constexpr std::int32_t kDeathSound = 2023733;
    static constexpr std::int32_t kHitSound = 2023746;
    static constexpr float kSoundVolume = 0.65f;
    static constexpr std::int32_t kHitEffect = 21004;
    static constexpr std::int32_t kOwnDeathEffect = 21002;
    static constexpr std::int32_t kDeathEffect = 21001;
    static constexpr std::int32_t kEffectLayer = 30;

    CutVx_Player();
    ~CutVx_Player() override;

    void OnRelease() override;
    void OnInit() override;
    void Dispose() override;
    // objs: the camp first and, for soldiers, the (x, 0, z) position second.
    void SetData(std::shared_ptr<DObstacleBase> obstacleConf, const Args& objs) override;
    void DoUpdate() override;
    void DoFixedUpdate() override;
    void OnCollisionEnter(CutVx_UnitBase* other) override;
    void OnCollisionStay(CutVx_UnitBase* other) override;
    void OnCollisionExit(CutVx_UnitBase* other) override;
    void SetPosition(engine::Vector3 position) override;
    virtual void ShowAfterRender();
    virtual void ChangeCamp(CutVx_Player* target);
    virtual void SetActionable(bool actionable);

    void SetPlayerModel(std::int32_t hp, std::int32_t atk, std::int32_t def);
    void TryCreateCollision();
    void ChangedPhysicsParam();
    void SetGravityArea(TriggerArea* area);
    void OnSearchEnemy();
    void SetLockEnemy(CutVx_Player* enemy);
    // The locked enemy while it lives in the registry under the locked index, else null (and the
    // lock is dropped).
    CutVx_Player* LockEnemy();
    void SetHurt(std::int32_t damage);
    void OnDead(bool atkDead);
    void SetProhibitRigidbody();
    void SetMovePath(std::vector<engine::Vector3> paths, Action moveCallback, Action moveFinish);
    float GetPosZ() const;
    bool IsAcrossZLine(float z) const;
    void Explosive(engine::Vector3 position);
    void OnHurtTick();
    TriggerArea* GravityAreaNow() const;
    engine::Rigidbody* Body() const;

    static inline const engine::Vector3 Offest{0.0f, 0.4f, 0.0f};

    Pool::PoolRef<CutVxSoldierRender> ModelObj;  // borrowed from the render queues; handed back by Hide
    ActGameTick HurtTick;
    engine::Ref<engine::Rigidbody> rigidbody;
    bool IsActionable = false;
    std::int32_t CloneId = 0;
    float bodySize = 1.0f;
    std::int32_t lockEnemy = 0;  // the locked enemy's index; 0 = none
    CutVxPlayerModel Model;
    std::int32_t HeroId = 0;
    bool IsDead = false;
    CVPlayerState PlayerState = CVPlayerState::Game;
    engine::Ref<TriggerArea> GravityArea;
    std::vector<engine::Vector3> MoveCurvePaths;
    Action MoveCallback;
    Action MoveFinish;
    bool IsMovePath = false;
    engine::Vector3 TargetPosition{};
    engine::Vector3 OldPosition{};
    float NeedMoveTime = 1.0f;
    float CurMoveTime = 0.0f;

private:
    bool Move(CutVx_Player* enemy);
    void OnMoveChanged();
    // The physics object's world position, or the logical position without one.
    engine::Vector3 WorldPoint() const;
    void PlayEffect(std::int32_t effectId, bool turned) const;
};

}  // namespace CutVx
