#pragma once
// The throwing engine's stone: flies an arc to the target point the battle chose for its engine,
// one stretch per physics step, and on arrival (or on touching the ground) strikes every enemy
// sprite in a sphere with the engine's wall power and shows a death effect sized by its kills.
// Main thread only.

#include <cstdint>

#include "battle/skills/projectile_parabola_bullet.h"

class troop_bullet;

class ParabolaTroopFlowBullet : public ParabolaBullet {
public:
    ParabolaTroopFlowBullet();
    ~ParabolaTroopFlowBullet() override;

    void Move() override;
    // The strike at (x, 0, z) of the stone.
    void OnDamage();
    static engine::Vector3 ColliderDir(ICharacter* mCharacter, engine::Vector3 damagePos);
    // The pitch of a flight stretch, t = min(1, d / distanceToTarget): a negative pitch lifts the
    // nose, never within 3 degrees of startAngle; 0 when there is no distance to fly at all.
    static float Pitch(float d, float distanceToTarget, float startAngle);

    engine::Vector3 damagePos{};
    float range = 35.0f;
    float heroDamage = 0.0f;
    float last_range = 5.0f;
    engine::Vector3 mBornForward{0.0f, 0.0f, 1.0f};
    const ::troop_bullet* bullet_cfg = nullptr;

    static constexpr std::int32_t kBulletRow = 2002;

protected:
    void Start() override;
};
