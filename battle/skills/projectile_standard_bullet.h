#pragma once
// The straight bullet: along its own forward at the row's speed every physics step, until a
// contact ends it or, for a row with a distance, its flight time runs out (the time counts the
// row's acceleration, the flight does not). Main thread only.

#include <cstdint>

#include "battle/skills/projectile.h"

class StandardBullet : public Projectile {
public:
    StandardBullet();
    ~StandardBullet() override;

    void InitSpecial() override;
    void Move() override;

protected:
    void OnDestroyClearCache() override;
    void OnAddFastCache() override;
    void OnDestroyFastCaster() override;
};

// Two appearance kinds.
struct eAppearType {
    static constexpr std::int32_t EnemyPosition = 2;
    static constexpr std::int32_t UserDirection = 9;
};
