#pragma once
// The tornado of a battle scene: a component caster with made-up attributes (its attack grows with
// the stage) that, once the battle's environment switch is on, waits delayTime and then launches
// its projectile row every intervalTime at a fixed or random yaw, until the formation goes back to
// its between-rounds view. When the switch goes off it deactivates its object for the rest of the
// battle. Main thread only.

#include <cstdint>

#include "battle/units/caster.h"
#include "platform/core/coroutine.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

class Tornado : public Caster {
public:
    Tornado();
    // A copy keeps the settings only.
    Tornado(const Tornado& other);
    ~Tornado() override;

    void Start() override;
    void Update() override;

    CasterType MCasterType() override;

    // Waits delayTime, launches, then launches every intervalTime (game time) until the formation
    // is rearranged; a non-positive interval launches once.
    engine::Coroutine SpawnTornado();
    // One launch: the yaw, then the projectile row through the factory.
    void SpawnTornadoImmediately();

    std::int32_t bulletId = 20311;
    bool bLeft = false;
    bool bRandomAngle = false;
    float minAngle = 0.0f;
    float maxAngle = 180.0f;
    float fixedAngle = 60.0f;
    float delayTime = 5.0f;
    float intervalTime = 3.0f;
    float atkProValue = 0.0f;
    float atkValue = 0.0f;
    engine::Ref<engine::Transform> firePoint;
    bool bEnable = false;

protected:
    void OnDestroyClearCache() override;
    void OnAddFastCache() override;
    void OnDestroyFastCaster() override;
};
