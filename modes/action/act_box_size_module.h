#pragma once
// The ground rings of an action entity: a ring of its body size, a ring of its attack distance
// that pulses while no enemy is within reach, and for the own role and the boss a marker on the
// closest enemy within reach, tested each physics step. Main thread.

#include <cstdint>
#include <memory>
#include <string_view>

#include "foundation/mono/map_cs_update_mgr.h"
#include "modes/action/act_base_module.h"
#include "modes/action/act_game_config.h"
#include "platform/core/ref.h"

class AOTweenFlicker;
class AOTweenScale;
class MapEffect;

class ActBoxSizeModule : public ActBaseModule, public IActBoxSizeModule, public ICsFixedUpdate {
public:
    static constexpr std::string_view kModuleName = IActBoxSizeModule::kModuleName;
    static constexpr std::int32_t kMyBodyRing = 20002;
    static constexpr std::int32_t kBodyRing = 20003;

    ~ActBoxSizeModule() override;
    std::string_view ModuleName() const override { return kModuleName; }

    void Show() override;
    void SetActive(bool active) override;
    void Hide() override;
    void FixedUpdate(float dt) override;

    void UpdateScale() override;
    void SetAtkActive(bool isActive);
    void OnAttackTween(float flickerTime);
    void OnChangedAttackState(bool isIdle, bool force);
    void OnAttackFinish();
    void OnLoadCallback(MapEffect* loaded);

    std::shared_ptr<MapEffect> boxSizeEffect;
    std::shared_ptr<MapEffect> attackDisEffect;
    std::shared_ptr<MapEffect> atkFlagEffect;
    engine::Ref<AOTweenScale> atkTweenScale;
    engine::Ref<AOTweenFlicker> atkTweenFlicker;
    std::int32_t ackFlagEffectId = 0;
    bool isActive = true;
    ActGameTick flickerTick;
    bool isIdle = true;

private:
    static void DropEffect(std::shared_ptr<MapEffect>& effect);
};
