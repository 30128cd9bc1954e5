#pragma once
// One full circle through the target point: the fire point and the target point are the ends of
// a diameter, the row's speed is read in degrees per second (its acceleration in degrees per
// second squared), and after 360 degrees the projectile is destroyed outright (no end steps, not
// pooled). Flies through city walls. Main thread only.

#include "battle/skills/projectile.h"

class AroundProjectile : public Projectile {
public:
    AroundProjectile();
    ~AroundProjectile() override;

    void Move() override;
    void ProjectileTriggerWall(ICharacter* wall) override;

    bool move = false;
    engine::Vector3 centrePos = engine::Vector3::Zero();
    float curSpeed = 0.0f;
    float curAngleCount = 0.0f;

protected:
    void Start() override;
    void OnDestroyClearCache() override;
    void OnAddFastCache() override;
    void OnDestroyFastCaster() override;

private:
    // The behaviour and its scene object, without the end steps.
    void DestroyOutright();
};
