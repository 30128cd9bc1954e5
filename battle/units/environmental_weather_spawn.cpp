/*
 * Runs a timed area hazard as a caster of its own. Start works out the attack, the target and the
 * buff once; Update then compares the battle's switch with bEnable, so the routine starts once per
 * switch-on and not on each frame. The routine only keeps time, while SpawnBlizzardImmediately
 * shows the effect and applies the buff. The effect arrives through a callback, and from then on
 * Update counts its age. HideShownEffect is the one way to give it back, whether its time is up,
 * the switch goes off or the object is disabled or cleared.
 */
#include "battle/units/environmental_weather_spawn.h"

#include "battle/units/global_data.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/i_presentation_links.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"

EnvironmentalWeatherSpawn::EnvironmentalWeatherSpawn() {
    RW_PATCH_CTOR(EnvironmentalWeatherSpawn);
}

// The buff, the shown effect, the target and the enabled flag start at their defaults, so a copy
// needs its own Start before it can apply a buff.
EnvironmentalWeatherSpawn::EnvironmentalWeatherSpawn(const EnvironmentalWeatherSpawn& other)
    : Caster(other),
      buffId(other.buffId),
      mEffectId(other.mEffectId),
      effectTime(other.effectTime),
      delayTime(other.delayTime),
      intervalTime(other.intervalTime),
      atkProValue(other.atkProValue),
      atkValue(other.atkValue) {}

EnvironmentalWeatherSpawn::~EnvironmentalWeatherSpawn() = default;

CasterType EnvironmentalWeatherSpawn::MCasterType() {
    RW_PATCH(EnvironmentalWeatherSpawn, MCasterType);
    return CasterType::Environmental;
}

float EnvironmentalWeatherSpawn::GetAtk() {
    RW_PATCH(EnvironmentalWeatherSpawn, GetAtk);
    return dictAttrsData.Get(AttrEnum::attBase);
}

void EnvironmentalWeatherSpawn::Start() {
    RW_PATCH(EnvironmentalWeatherSpawn, Start);
    bEnable = false;
    IBattleFlowLinks& flow = BattleLinks::Flow();
    // The attack grows with the stage number: an atkValue of 100 and an atkProValue of 20 give 160
    // when curGuan is 3.
    SetHazardAttrs(atkValue + atkProValue * static_cast<float>(flow.curGuan()));
    engine::Camera* camera = engine::Camera::Main();
    effectTarget = camera ? camera->GetTransform() : nullptr;
    mBuff = BattleLinks::Buffs().SpawnBuff(buffId, *this);
    flow.SetEnvironmentalBuffId(buffId);
}

void EnvironmentalWeatherSpawn::Update() {
    RW_PATCH(EnvironmentalWeatherSpawn, Update);
    const bool on = BattleLinks::Flow().bEnvironmentTriggleEable();
    if (on && !bEnable) {
        bEnable = true;
        mEffectObj = nullptr;
        ICharacter* owner = Owner();
        // Without an owner the blizzard counts as not being in hang-up mode. The mode is read once
        // here and holds for the whole routine.
        StartCoroutine(SpawnBlizzard(owner ? owner->IsHangUpMode() : false));
    }
    if (bEnable && mEffectObj.Get()) {
        curEffectTime += engine::Time::DeltaTime();
        if (curEffectTime >= effectTime) HideShownEffect();
    }
    if (!on && bEnable) {
        HideShownEffect();
        bEnable = false;
        // Stops the routine too.
        GetGameObject()->SetActive(false);
    }
}

void EnvironmentalWeatherSpawn::OnDisable() {
    RW_PATCH(EnvironmentalWeatherSpawn, OnDisable);
    HideShownEffect();
    // Lets the next Update start a new routine if the object is enabled again while the switch is
    // on.
    bEnable = false;
}

engine::Coroutine EnvironmentalWeatherSpawn::SpawnBlizzard(bool isHangUp) {
    // A routine's maker: the scripts patch SpawnBlizzardImmediately rather than this.
    auto first = engine::WaitForSeconds(delayTime);
    co_await first;
    SpawnBlizzardImmediately(isHangUp);
    // Written as a negated comparison so that a NaN interval ends the routine too.
    if (!(intervalTime > 0.0f)) co_return;
    while (true) {
        auto next = engine::WaitForSeconds(intervalTime);
        co_await next;
        // Asked after each wait, so a rearrangement during the wait stops the next blizzard; the
        // first one is not subject to it. With the default times, blizzards come 5, 8 and 11
        // seconds after the switch-on.
        if (BattleLinks::Flow().bToBattleArray()) co_return;
        SpawnBlizzardImmediately(isHangUp);
    }
}

void EnvironmentalWeatherSpawn::SpawnBlizzardImmediately(bool isHangUp) {
    RW_PATCH(EnvironmentalWeatherSpawn, SpawnBlizzardImmediately, isHangUp);
    auto self = engine::MakeRef(this);
    BattleLinks::Presentation().ShowEffectNoAutoRecycleAt(mEffectId, GetTransform(), effectTarget.Get(),
                                                          [self](engine::GameObject* effect) {
                                                              // The effect may arrive later than this call, so the
                                                              // spawner is looked up again and may be gone by
                                                              // then.
                                                              EnvironmentalWeatherSpawn* spawner = self.Get();
                                                              if (!spawner || !effect) return;
                                                              spawner->mEffectObj = effect;
                                                              spawner->curEffectTime = 0.0f;
                                                          });
    // Without a buff the blizzard is only a picture.
    if (!mBuff) return;
    IBuffsLinks& buffs = BattleLinks::Buffs();
    // The targets are set anew for each blizzard, from the spawner's position and directions at
    // that moment.
    buffs.SetRangeTargets(*mBuff, nullptr, Position(), Forward(), Right(), isHangUp);
    buffs.ApplySpawnedBuff(*mBuff, 0, false);
}

void EnvironmentalWeatherSpawn::HideShownEffect() {
    curEffectTime = 0.0f;
    engine::GameObject* effect = mEffectObj.Get();
    // Forgotten before it is handed back, so a second call, as when OnDisable follows the
    // switch-off in Update, finds nothing to hide.
    mEffectObj = nullptr;
    if (effect) BattleLinks::Presentation().HideEffect(mEffectId, effect);
}

void EnvironmentalWeatherSpawn::OnDestroyClearCache() {
    RW_PATCH(EnvironmentalWeatherSpawn, OnDestroyClearCache);
    Caster::OnDestroyClearCache();
    mBuff = nullptr;
    HideShownEffect();
    effectTarget = nullptr;
}

void EnvironmentalWeatherSpawn::OnAddFastCache() {
    RW_PATCH(EnvironmentalWeatherSpawn, OnAddFastCache);
    Caster::OnAddFastCache();
}

void EnvironmentalWeatherSpawn::OnDestroyFastCaster() {
    RW_PATCH(EnvironmentalWeatherSpawn, OnDestroyFastCaster);
    Caster::OnDestroyFastCaster();
}
