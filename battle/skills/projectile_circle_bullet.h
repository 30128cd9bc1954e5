#pragma once
// The boomerang: flies flat along its own forward towards the target point for `lifetime`
// seconds, then turns back to the fire point and vanishes within 1 of it (destroyed outright, no
// end steps, not pooled). Flies through city walls. Main thread only.

#include "battle/skills/projectile.h"

class CircleBullet : public Projectile {
public:
    CircleBullet();
    ~CircleBullet() override;

    void Move() override;
    void ProjectileTriggerWall(ICharacter* wall) override;

    bool move = false;
    float toTargetTime = 0.0f;

protected:
    void Start() override;
    void OnDestroyClearCache() override;
    void OnAddFastCache() override;
    void OnDestroyFastCaster() override;
};
