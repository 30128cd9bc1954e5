#pragma once
// The blizzard of a stage: once the battle's environment switch is on it waits delayTime, then
// shows its effect towards the main camera and puts its buff on the units in its range, again
// every intervalTime until the formation goes back to its between-rounds view. Only the newest
// effect is tracked; it is hidden effectTime after it appeared. When the switch goes off the
// spawner hides its effect and deactivates its object. Main thread only.

#include <cstdint>
#include <memory>

#include "battle/units/caster.h"
#include "platform/core/coroutine.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

class Buff;

class EnvironmentalWeatherSpawn : public Caster {
public:
    EnvironmentalWeatherSpawn();
    // A copy keeps the settings only.
    EnvironmentalWeatherSpawn(const EnvironmentalWeatherSpawn& other);
    ~EnvironmentalWeatherSpawn() override;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    CasterType MCasterType() override;
    // The attBase value.
    float GetAtk() override;

    // Waits delayTime, blows once, then once every intervalTime (game time) until the formation
    // is rearranged; a non-positive interval blows once.
    engine::Coroutine SpawnBlizzard(bool isHangUp);
    // One blizzard: the effect towards the target, the buff applied again over the area.
    void SpawnBlizzardImmediately(bool isHangUp);

    std::int32_t buffId = 1225;
    std::int32_t mEffectId = 500001;
    float effectTime = 6.0f;
    float delayTime = 5.0f;
    float intervalTime = 3.0f;
    float atkProValue = 0.0f;
    float atkValue = 0.0f;
    bool bEnable = false;
    std::shared_ptr<::Buff> mBuff;
    engine::Ref<engine::GameObject> mEffectObj;
    float curEffectTime = 0.0f;
    engine::Ref<engine::Transform> effectTarget;

protected:
    void OnDestroyClearCache() override;
    void OnAddFastCache() override;
    void OnDestroyFastCaster() override;

private:
    // Returns a shown effect to its pool and forgets it.
    void HideShownEffect();
};
