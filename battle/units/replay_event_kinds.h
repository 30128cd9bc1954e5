#pragma once
// The replay events' numbers, as a replay file stores them: the per-object events and the global
// ones, each list in its number order. The battle records them through the replay seam
// (i_replay_links.h); replay/ makes its event kinds of the same lists.

#include <cstdint>

// Per-object events (ReplayObjectEvent.Event), from 0.
// clang-format off
#define RW_REPLAY_OBJECT_EVENT_KINDS(X) \
    X(SetParent) \
    X(Enable) \
    X(Disable) \
    X(Destroy) \
    X(AvatorAnimation) \
    X(AvatorSetInstance) \
    X(AvatorTryRemove) \
    X(AvatorToggleTimeScale) \
    X(AvatorPause) \
    X(AvatorResume) \
    X(AnimatorPlay) \
    X(AnimatorSpeed) \
    X(AnimatorSetTrigger) \
    X(AnimatorSetBool) \
    X(AnimatorCrossFade) \
    X(AnimatorResetTrigger) \
    X(AnimatorUpdateMode) \
    X(CameraTarget) \
    X(UpdateObject) \
    X(HudDamage) \
    X(HudPasstive) \
    X(SliderValue) \
    X(UIHPPostion) \
    X(SetEnemyTexture) \
    X(SetEnemyMaterial) \
    X(ParticleUnscale) \
    X(RectOffset) \
    X(SetSprite) \
    X(FillAmount) \
    X(EffectMaterial) \
    X(Follow) \
    X(TeamSkillStart) \
    X(Frozen) \
    X(FrozenOver) \
    X(OnChangeTexture) \
    X(Landification) \
    X(LandificationOver) \
    X(ParticlePlay) \
    X(ParticlePlayAll) \
    X(RectOffset2) \
    X(AutoRoundControl) \
    X(RectPosition) \
    X(RectSize) \
    X(CacheMainMaterial) \
    X(ResetMainMaterial)
// clang-format on

// Global events (ReplayEvent.Event), from 0.
// clang-format off
#define RW_REPLAY_EVENT_KINDS(X) \
    X(Scene) \
    X(AllocObject) \
    X(CacheObject) \
    X(RecyleObject) \
    X(AllocObjectOver) \
    X(FightStart) \
    X(End) \
    X(LoadObject) \
    X(InitOver) \
    X(NewGameObject) \
    X(TimeScale) \
    X(BattleFlyFont) \
    X(BattleSkillKill) \
    X(TempPrefab) \
    X(PlaySound) \
    X(AudioCenterPlay) \
    X(StartFightDJS) \
    X(ResetStopDJS) \
    X(UpdateSliderFullValue) \
    X(UpdateAliveSoldiers) \
    X(UpdateHeroDead) \
    X(UpdateMorale) \
    X(UpdateNormalMorale) \
    X(UpdateHeroHp) \
    X(HideFightCDMask) \
    X(UpdateHeroSkillIcon) \
    X(BattleApplyIntervalSkill) \
    X(UpdateTeamSkillRelaseCount) \
    X(FightBattleBroadcast) \
    X(FightGodUpdateActiveEnergy) \
    X(RefreshGodSkillMorale) \
    X(UpdateHeroHpByGodEnemy) \
    X(RefreshGodHeroActive) \
    X(UpdateGodHeroCdTime) \
    X(HudPasstive2UI)
// clang-format on

namespace replay_event_numbers {
#define RW_REPLAY_NUMBER_ENUM(name) name,
enum class Object : std::int32_t { RW_REPLAY_OBJECT_EVENT_KINDS(RW_REPLAY_NUMBER_ENUM) Count };
enum class Global : std::int32_t { RW_REPLAY_EVENT_KINDS(RW_REPLAY_NUMBER_ENUM) Count };
#undef RW_REPLAY_NUMBER_ENUM
}  // namespace replay_event_numbers

// The per-object events' numbers, as the battle hands them to the recorder.
namespace RecordedEventKind {
#define RW_REPLAY_OBJECT_NUMBER(name) \
    inline constexpr std::int32_t name = static_cast<std::int32_t>(replay_event_numbers::Object::name);
RW_REPLAY_OBJECT_EVENT_KINDS(RW_REPLAY_OBJECT_NUMBER)
#undef RW_REPLAY_OBJECT_NUMBER
inline constexpr std::int32_t Count = static_cast<std::int32_t>(replay_event_numbers::Object::Count);
}  // namespace RecordedEventKind

// The global events' numbers, as the battle hands them to the recorder.
namespace RecordedGlobalEventKind {
#define RW_REPLAY_GLOBAL_NUMBER(name) \
    inline constexpr std::int32_t name = static_cast<std::int32_t>(replay_event_numbers::Global::name);
RW_REPLAY_EVENT_KINDS(RW_REPLAY_GLOBAL_NUMBER)
#undef RW_REPLAY_GLOBAL_NUMBER
inline constexpr std::int32_t Count = static_cast<std::int32_t>(replay_event_numbers::Global::Count);
}  // namespace RecordedGlobalEventKind

// A replay file stores these numbers: a new kind goes at the end of its list.
static_assert(RecordedEventKind::ResetMainMaterial == 44 && RecordedEventKind::Count == 45);
static_assert(RecordedGlobalEventKind::HudPasstive2UI == 34 && RecordedGlobalEventKind::Count == 35);
