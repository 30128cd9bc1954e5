#pragma once
// The orbiting missile that stays with its unit: a half circle out through the target point, a
// half circle back to a point behind the unit, then circling the unit until its life runs out.
// While it lives it sits in its unit's projectile cache, where the bullets skill commands it: back
// to a point beside the unit (RecycleSelf), then straight at a target (AttackToTarget), applying
// its attack buffs to the units it passes. Walls do not stop it. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/skills/projectile.h"

class AutoRotationProjectile : public Projectile {
public:
    enum class AutoRotationType : std::int32_t {
        Empty = 0,
        MoveToTarget = 1,
        MoveBackTarget = 2,
        RecycleSelf = 3,
        AttackToTarget = 4,
    };
    // (0, -1, 0): a point not taken yet.
    static constexpr engine::Vector3 kUnset{0.0f, -1.0f, 0.0f};

    AutoRotationProjectile();
    ~AutoRotationProjectile() override;

    void InitSpecial() override;
    void Move() override;
    void ProjectileTriggerWall(ICharacter* wall) override;
    void ProjectileTriggerEnter(engine::Collider* other) override;
    void DestorySelfSpc() override;
    void SpawnDestoryEffect() override;

    // --- the commands of the bullets skill
    // An attack buff of that id made for this projectile, unless it holds one already.
    void TryAddBuffId(std::int32_t buffid);
    void AddMoveTime(float time);
    void SetBackSelfSpeed(float time);
    void SetAttackToTargetSpeed(float time);
    void SetRecycleSelfOffset(engine::Vector3 vec3);
    void ResetTarget(ICharacter* target, AutoRotationType autoRotationType);
    // Ends through the base on nothing.
    void DestroyThis() override;
    // Out of its unit's cache, then DestroyThis.
    void TryDestroy();
    // TryDestroy when time is 0 or less; whether time is above 0.
    bool CheckTimeOut(float time);
    // Midway between start and target in x and z, at the target's height.
    engine::Vector3 InitCentrePos(engine::Vector3 startPos, engine::Vector3 targetVec3);

    float mCurAngleCount = 0.0f;
    float mCurDurationTime = 0.0f;
    LiveRef<ICharacter> mCharacter;
    engine::Vector3 mCentrePos{};
    bool mMove = true;
    engine::Vector3 mAttackToTargetPos = kUnset;
    float mCurSpeed = 0.0f;
    float mCircularRadius = 5.0f;
    AutoRotationType mCurAutoRotationType = AutoRotationType::Empty;
    float mLerpSpeed = 0.1f;
    std::int32_t mRotationFroward = -1;
    engine::Vector3 mRecycleSelfPos = kUnset;
    engine::Vector3 mRecycleSelfOffset = kUnset;
    float mAttackToTargetSpeed = 30.0f;
    engine::Vector3 mAttackToTargetFroward{};
    float mAttackToTargetInitDic = 0.0f;
    engine::Vector3 mAttackToTargetInitPosition{};
    std::vector<std::shared_ptr<Buff>> FireCheckBuffList;
    LiveRef<ICharacter> _target;

protected:
    void OnDestroyClearCache() override;
    void OnAddFastCache() override;
    void OnDestroyFastCaster() override;

private:
    // The motion of each state for one step of dt seconds; false once the projectile ended.
    bool MoveToTargetStep(float dt);
    void RecycleSelfStep(float dt);
    bool AttackToTargetStep(float dt);
    // Shows the child "FX" (circling) or "FX1" (attacking), hiding the other.
    void ShowFx(bool attacking);
    // The buffs whose range takes the unit, last to first, applied to it alone and kept.
    void ApplyInRange(std::vector<std::shared_ptr<Buff>>& list, ICharacter* unit);

    // The buff ids of FireCheckBuffList, in its order.
    std::vector<std::int32_t> mFireCheckBuffIds;
};
