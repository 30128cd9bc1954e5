#pragma once
// The lob: starts raised by its row's first control value less 3 degrees and flattens in
// proportion to the distance left, landing exactly on its end point: the row's end-point rule, or
// in a wall battle (neither neutral-city mode) a point near the city wall, 2 to 29 short of it
// for the enemy's shots and 5 beyond it for the player's. Keeps the base's wall handling.
// Main thread only.

#include "battle/skills/projectile.h"

class ParabolaBullet : public Projectile {
public:
    ParabolaBullet();
    ~ParabolaBullet() override;

    void Move() override;

    float distanceToTarget = 0.0f;
    bool move = true;
    float startAngle = 45.0f;

protected:
    void Start() override;
    void OnDestroyClearCache() override;
    void OnAddFastCache() override;
    void OnDestroyFastCaster() override;

private:
    // The end point by the wall rule or the row's rule; targetPos unchanged when neither applies.
    void ChooseEndPoint();
};
