/*
 * Carries out the events placed on a unit's animation clips: the end of a cast, buffs, hits,
 * projectiles, sounds, effects, screen shake, vibration and blends. ReceiveAnimationEvent picks
 * the handler by function name. Most handlers first pass CurrentRow, which binds the component to
 * its unit and drops events that do not belong to the skill being cast; the shake, vibration and
 * blend handlers accept a skill the unit merely has. A row id is the base id plus level minus 1.
 * The bound unit and the sound positions are shared by the handlers until Release clears them.
 */
#include "battle/skills/skill_anim_event.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "battle/flow/game_ctrl.h"
#include "battle/skills/skill.h"
#include "battle/skills/skill_anim_event_detail.h"
#include "battle/skills/skill_blend.h"
#include "battle/skills/skill_releaser.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/i_audio_links.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/i_character.h"
#include "battle/units/i_presentation_links.h"
#include "config/data_manager.h"
#include "config/generated/records/TDSkillBlendFunData.h"
#include "config/generated/records/TDSkillRandomFrameData.h"
#include "config/generated/records/skill.h"
#include "foundation/patch/patch_hook.h"
#include "foundation/serialize/data_manager.h"
#include "platform/base/debug_log.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas.h"
#include "util/game_utility_ui_links.h"
#include "util/p.h"
#include "util/splite_extend.h"

namespace {

using skills_detail::kDataSet;

// Reads the leading number and ignores what follows: "12x" gives 12. Text that does not start with
// a number, or a number out of range, leaves 0, so callers must treat 0 as no value where that
// matters.
std::int32_t ToInt(std::string_view text) {
    std::int32_t v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

float ToFloat(std::string_view text) {
    float v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

// The event's string parameter is itself the key of the record. Callers test the pointer before
// use.
template <class T>
std::shared_ptr<T> Record(const std::string& key) {
    return Rw::Tool::DataManager::Get<std::shared_ptr<T>>(key, kDataSet);
}

// v turned 90 degrees about the vertical axis.
engine::Vector3 TurnedRight(engine::Vector3 v) {
    // Forward (0, 0, 1) becomes right (1, 0, 0); the height component passes through unchanged.
    return {v.z, v.y, -v.x};
}

using skills_detail::IsVoice;

using Operation = void (SkillAnimatorEvent::*)(const engine::AnimationEvent&);

// The keys must match the function names written on the clips letter for letter. They are views of
// string literals, which live as long as the program.
const std::unordered_map<std::string_view, Operation>& Operations() {
    static const std::unordered_map<std::string_view, Operation> ops = {
        {"OnSkillAniEndEvent_Crit", &SkillAnimatorEvent::OnSkillAniEndEvent_Crit},
        {"OnSkillAniEndEvent", &SkillAnimatorEvent::OnSkillAniEndEvent},
        {"OnSkillAniBuffEvent", &SkillAnimatorEvent::OnSkillAniBuffEvent},
        {"OnSkillAniDamageEvent", &SkillAnimatorEvent::OnSkillAniDamageEvent},
        {"OnSkillAniRandomProjectileEvent", &SkillAnimatorEvent::OnSkillAniRandomProjectileEvent},
        {"OnSkillAniProjectileEvent", &SkillAnimatorEvent::OnSkillAniProjectileEvent},
        {"OnSkillAniMusicEvent_Crit", &SkillAnimatorEvent::OnSkillAniMusicEvent_Crit},
        {"OnSkillAniMusicEvent", &SkillAnimatorEvent::OnSkillAniMusicEvent},
        {"OnSkillAniEffectEvent", &SkillAnimatorEvent::OnSkillAniEffectEvent},
        {"OnSkillShakeEvent", &SkillAnimatorEvent::OnSkillShakeEvent},
        {"OnSkillBlendFunEvent", &SkillAnimatorEvent::OnSkillBlendFunEvent},
        {"OnSkillAniRandomBuffEvent", &SkillAnimatorEvent::OnSkillAniRandomBuffEvent},
        {"OnSkillVibratorEvent", &SkillAnimatorEvent::OnSkillVibratorEvent},
    };
    return ops;
}

}  // namespace

// The component sits on the animator's object, not on the unit's own, so a unit without an
// animator or its object has none.
SkillAnimatorEvent* SkillAnimatorEvent::Of(ICharacter& character) {
    RW_PATCH_STATIC(SkillAnimatorEvent, Of, character);
    engine::Animator* animator = character.Animator();
    engine::GameObject* go = animator ? animator->GetGameObject() : nullptr;
    return go ? go->GetComponent<SkillAnimatorEvent>() : nullptr;
}

// Repeated calls return the component already there, so a unit does not collect a second one that
// would handle its events again.
SkillAnimatorEvent* SkillAnimatorEvent::GetOrAdd(ICharacter& character) {
    RW_PATCH_STATIC(SkillAnimatorEvent, GetOrAdd, character);
    if (SkillAnimatorEvent* found = Of(character)) return found;
    engine::Animator* animator = character.Animator();
    engine::GameObject* go = animator ? animator->GetGameObject() : nullptr;
    return go ? go->AddComponent<SkillAnimatorEvent>() : nullptr;
}

bool SkillAnimatorEvent::ReceiveAnimationEvent(const engine::AnimationEvent& e) {
    RW_PATCH(SkillAnimatorEvent, ReceiveAnimationEvent, e);
    return Dispatch(*this, Operations(), e);
}

::SkillReleaser* SkillAnimatorEvent::MSkillReleaser() const {
    // The releaser is fetched through the live reference at each call and not cached, because a
    // unit can lose it during a handler.
    ICharacter* unit = mCharacter.Get();
    return unit ? unit->SkillReleaser() : nullptr;
}

void SkillAnimatorEvent::OnGetComponent() {
    RW_PATCH(SkillAnimatorEvent, OnGetComponent);
    engine::Transform* node = GetTransform();
    engine::Transform* parent = node ? node->Parent() : nullptr;
    // A pooled model that went to another unit without a Release starts again with that unit.
    if (ICharacter* known = mCharacter.Get(); known && known->Transform() != parent) Release();
    if (!mCharacter && parent)
        mCharacter =
            LiveRef<ICharacter>(FastCasterCacheExtend::FastGetCache<ICharacter>(parent->GetGameObject()));
    ICharacter* unit = mCharacter.Get();
    // The bone is needed only for units centred by their child model and is looked up until found.
    // A failed search is not remembered, so the next event tries again and, in debug logging,
    // warns again.
    if (!unit || !unit->BCentrePointByChildModel() || mOnSkillAniBuffEventCasterTransBip001) return;
    engine::Transform* self = unit->Transform();
    engine::Transform* model = self && self->ChildCount() > 0 ? self->GetChild(0) : nullptr;
    engine::Transform* bip = model ? model->Find("Bip001") : nullptr;
    mOnSkillAniBuffEventCasterTransBip001 = bip;
    if (!bip && GameCtrl::LogDebug)
        engine::Debug::LogWarning("找不到Bip001节点，请检查模型是否支持子节点移动定位");
}

// Takes a base id, not a row id, and gives nothing without a releaser or for a skill the unit does
// not have.
std::optional<std::int32_t> SkillAnimatorEvent::LevelOf(std::int32_t baseId) const {
    ::SkillReleaser* releaser = MSkillReleaser();
    if (!releaser) return std::nullopt;
    for (const auto& [id, level] : releaser->skillIdAndLevelDictionary)
        if (id == baseId) return level;
    return std::nullopt;
}

// Returns the row only if the event belongs to the cast in progress. With base id 1001 at level 3
// the row is 1003, so an event carrying 1003 passes and one carrying 1002 is dropped. A result
// also proves that the unit and its releaser exist, which is why the handlers use both without a
// further test.
std::optional<std::int32_t> SkillAnimatorEvent::CurrentRow(const engine::AnimationEvent& e) {
    OnGetComponent();
    ::SkillReleaser* releaser = MSkillReleaser();
    if (!releaser) return std::nullopt;
    const std::int32_t current = releaser->curRealseSkillId;
    const std::optional<std::int32_t> level = LevelOf(current);
    if (!level || current + *level - 1 != e.intParameter) return std::nullopt;
    return e.intParameter;
}

void SkillAnimatorEvent::OnSkillAniEndEvent_Crit(const engine::AnimationEvent& e) {
    RW_PATCH(SkillAnimatorEvent, OnSkillAniEndEvent_Crit, e);
    // The row check happens in the shared handler, so a crit clip ends the cast under the same
    // conditions as the ordinary one.
    OnSkillAniEndEvent(e);
}

void SkillAnimatorEvent::OnSkillAniEndEvent(const engine::AnimationEvent& e) {
    RW_PATCH(SkillAnimatorEvent, OnSkillAniEndEvent, e);
    if (!CurrentRow(e)) return;
    ::SkillReleaser* releaser = MSkillReleaser();
    ICharacter* unit = mCharacter.Get();
    // The finish is reported before morale is granted, and in tower defence it is all that
    // happens.
    releaser->OnSkillAnimatorEndEvent(releaser->curRealseSkillId, true, &e);
    const GameCtrl* ctrl = GameCtrl::Instance();
    if (ctrl && ctrl->gameType() == GameCtrl::GameType::TowerDefense) return;
    // The finish may have recycled the unit or dropped its releaser.
    releaser = MSkillReleaser();
    if (!releaser || !unit) return;
    // Starts at 0 so that a unit without the attribute gets the event's morale unchanged.
    float up = 0;
    unit->DictAttrsData().TryGetValue(AttrEnum::moraleUpProp, up);
    // The event's string is the base morale: "25" with a bonus of 0.25 gives 31.25, which is cut
    // to 31.
    const float morale = static_cast<float>(ToInt(e.stringParameter)) * (1.0f + up);
    releaser->AddMorale(static_cast<std::int32_t>(std::trunc(morale)));
}

void SkillAnimatorEvent::OnSkillAniDamageEvent(const engine::AnimationEvent& e) {
    RW_PATCH(SkillAnimatorEvent, OnSkillAniDamageEvent, e);
    const std::optional<std::int32_t> row = CurrentRow(e);
    if (!row) return;
    ICharacter* unit = mCharacter.Get();
    ::SkillReleaser* releaser = MSkillReleaser();
    const std::int32_t current = releaser->curRealseSkillId;
    // The statistics and the target search take the base id, while AttackHarm takes the row id.
    // The target search runs before the harm is dealt, at the moment of the hit and not at the
    // start of the cast.
    unit->SetStatisticCurSkillId(current);
    releaser->FindNewActionTargets(current);
    unit->AttackHarm(*row, ToFloat(e.stringParameter));
}

// Places one buff and reports whether it was applied. The centre is the unit or, for units centred
// by their model, the bone. A living target and a caster with hp left aim the buff at the target;
// otherwise it lies at the centre and faces as the centre does.
bool SkillAnimatorEvent::ApplyEventBuff(std::int32_t buffId, std::int32_t row,
                                        const engine::AnimationEvent& e, bool random) {
    ICharacter* unit = mCharacter.Get();
    if (!unit) return false;
    // The row is read from the table by id, not taken from the Skill object. A missing one is
    // logged as an error for random buffs, but for ordinary ones only as a debug warning.
    const ::skill* cfg = DataManager::Instance().GetSkillById(row);
    if (!cfg) {
        if (random) {
            P::LogError("技能配置查找失败 技能id = " + std::to_string(row));
        } else if (GameCtrl::LogDebug) {
            engine::Debug::LogWarning("技能查找失败，mSkillId：" + std::to_string(row));
        }
        return false;
    }
    engine::Transform* centre = unit->Transform();
    if (unit->BCentrePointByChildModel()) {
        if (engine::Transform* bip = mOnSkillAniBuffEventCasterTransBip001.Get()) {
            // The bone stands for the unit in the buff's searches: it takes the unit's layer.
            if (engine::GameObject* self = unit->GameObject(); self && bip->GetGameObject())
                bip->GetGameObject()->SetLayer(self->Layer());
            centre = bip;
        }
    }
    IBuffsLinks::SkillEventBuffPlacement at;
    at.hangUp = unit->IsHuangUpMode();
    ICharacter* target = unit->CurTargetCharacter();
    const bool aimed = target && !target->BDead() && unit->Hp() > 0;
    const engine::Vector3 from = centre ? centre->Position() : unit->Position();
    if (aimed) {
        at.target = target;
        at.position = target->Position();
        // The direction runs from the centre, so for a bone-centred unit it starts where the model
        // has moved to, not at the unit's root.
        at.forward = (target->Position() - from).Normalized();
        at.right = TurnedRight(at.forward);
    } else {
        at.position = from;
        at.forward = centre ? centre->Forward() : unit->Forward();
        at.right = centre ? centre->Right() : unit->Right();
    }
    if (!BattleLinks::Buffs().ApplySkillEventBuff(buffId, *unit, *cfg, e.floatParameter,
                                                  &unit->CurSkillActionTargets(), at, row))
        return false;
    // The direction is remembered only after an aimed random buff was really applied; an unaimed
    // one leaves the earlier values in place.
    if (random && aimed) {
        mVec3ForwardByRandomBuff = at.forward;
        mVec3RightByRandomBuff = at.right;
    }
    return true;
}

void SkillAnimatorEvent::OnSkillAniBuffEvent(const engine::AnimationEvent& e) {
    RW_PATCH(SkillAnimatorEvent, OnSkillAniBuffEvent, e);
    const std::optional<std::int32_t> row = CurrentRow(e);
    if (!row) return;
    const std::int32_t buffId = ToInt(e.stringParameter);
    // The buff must be among the unit's skill buffs. Text that is not a number turns into id 0 and
    // has to pass the same test.
    if (!mCharacter.Get()->SkillBuffDic().contains(buffId)) return;
    ApplyEventBuff(buffId, *row, e, false);
}

void SkillAnimatorEvent::OnSkillAniRandomBuffEvent(const engine::AnimationEvent& e) {
    RW_PATCH(SkillAnimatorEvent, OnSkillAniRandomBuffEvent, e);
    const std::optional<std::int32_t> row = CurrentRow(e);
    if (!row) return;
    const auto record = Record<TDSkillRandomFrameData>(e.stringParameter);
    // With fewer than two ids there is nothing to choose between, and RandomIndex needs a
    // non-empty list because its result is used as a subscript.
    if (!record || record->ids.size() < 2) {
        P::LogError("随机buff事件配置错误，至少需要两个buff id 技能id = " + std::to_string(*row));
        return;
    }
    const Skill* owner = MSkillReleaser()->FindSkillBySkillID(*row);
    // A skill can force the choice through its random buff index. One outside the list, such as
    // the default -1 or 2 for a list of two, leaves the choice to chance.
    const std::int32_t forced = owner ? owner->GetRandomBuffIndex() : -1;
    const std::int32_t index = forced >= 0 && forced < static_cast<std::int32_t>(record->ids.size())
                                   ? forced
                                   : RandomIndex(record->ids, record->randoms);
    const std::int32_t buffId = record->ids[static_cast<std::size_t>(index)];
    // An id below 1 is an entry that gives no buff, so a list can include a chance of nothing.
    if (buffId < 1) return;
    ApplyEventBuff(buffId, *row, e, true);
}

// Walks the running sum of the ratios and picks the first entry whose sum reaches r. With ratios
// 30 and 70, r = 30 picks entry 0 and r = 31 picks entry 1. An entry without a ratio counts as 0,
// and an r above the whole sum falls back to entry 0.
std::int32_t SkillAnimatorEvent::IndexOfDraw(std::span<const std::int32_t> datas,
                                             std::span<const std::int32_t> ratios, std::int32_t r) {
    RW_PATCH_STATIC(SkillAnimatorEvent, IndexOfDraw, datas, ratios, r);
    std::int64_t total = 0;
    for (std::size_t i = 0; i < datas.size(); ++i) {
        total += i < ratios.size() ? ratios[i] : 0;
        if (total >= r) return static_cast<std::int32_t>(i);
    }
    return 0;
}

std::int32_t SkillAnimatorEvent::RandomIndex(std::span<const std::int32_t> datas,
                                             std::span<const std::int32_t> ratios) {
    RW_PATCH_STATIC(SkillAnimatorEvent, RandomIndex, datas, ratios);
    // Summed in 64 bits so that large ratios cannot overflow; the total is then capped to what the
    // integer draw accepts. Without a positive total, r is 0.
    std::int64_t total = 0;
    for (std::size_t i = 0; i < datas.size(); ++i)
        total += i < ratios.size() ? ratios[i] : 0;
    const std::int32_t r =
        total > 0 ? engine::Random::Range(0, static_cast<int>(std::min<std::int64_t>(total, INT32_MAX))) : 0;
    return IndexOfDraw(datas, ratios, r);
}

void SkillAnimatorEvent::OnSkillAniProjectileEvent(const engine::AnimationEvent& e) {
    RW_PATCH(SkillAnimatorEvent, OnSkillAniProjectileEvent, e);
    const std::optional<std::int32_t> row = CurrentRow(e);
    if (!row) return;
    ICharacter* unit = mCharacter.Get();
    // A projectile event can still arrive for a unit that has died; it launches nothing.
    if (unit->BDead()) return;
    unit->SpawnBullet(*row, ToInt(e.stringParameter), nullptr);
}

void SkillAnimatorEvent::OnSkillAniRandomProjectileEvent(const engine::AnimationEvent& e) {
    RW_PATCH(SkillAnimatorEvent, OnSkillAniRandomProjectileEvent, e);
    const std::optional<std::int32_t> row = CurrentRow(e);
    if (!row) return;
    ICharacter* unit = mCharacter.Get();
    if (unit->BDead()) return;
    const auto record = Record<TDSkillRandomFrameData>(e.stringParameter);
    if (!record || record->ids.size() < 2) return;
    // The subscript relies on the size check above. An id of 0 or less is a draw without a
    // projectile.
    const std::int32_t id = record->ids[static_cast<std::size_t>(RandomIndex(record->ids, record->randoms))];
    if (id > 0) unit->SpawnBullet(*row, id, nullptr);
}

// Plays one sound of a list separated by vertical lines and moves on, so repeated casts of a row
// go through the list in turn and start over at its end.
void SkillAnimatorEvent::PlayMusic(const engine::AnimationEvent& e, std::int32_t row) {
    const SpliteExtend::Parts sounds = SpliteExtend::SpliteVerticalLine(e.stringParameter);
    if (sounds.empty()) return;
    const auto count = static_cast<std::int32_t>(sounds.size());
    std::int32_t& index = musicIndexDictionary[row];
    // One index serves every music list of the row: a shorter list reads it modulo its length.
    const std::int32_t i = index >= 0 ? index % count : 0;
    const std::string_view sound = sounds[static_cast<std::size_t>(i)];
    // Voice lines are heard from heroes only. The position advances even when the sound is
    // withheld.
    if (!IsVoice(sound) || mCharacter.Get()->BHero())
        BattleLinks::Audio().PlaySound(std::string(sound), 1.0f);
    index = index + 1 < count && index >= 0 ? index + 1 : 0;
}

void SkillAnimatorEvent::OnSkillAniMusicEvent(const engine::AnimationEvent& e) {
    RW_PATCH(SkillAnimatorEvent, OnSkillAniMusicEvent, e);
    const std::optional<std::int32_t> row = CurrentRow(e);
    if (!row || mCharacter.Get()->IsHuangUpMode()) return;
    PlayMusic(e, *row);
}

void SkillAnimatorEvent::OnSkillAniMusicEvent_Crit(const engine::AnimationEvent& e) {
    RW_PATCH(SkillAnimatorEvent, OnSkillAniMusicEvent_Crit, e);
    // The unit is needed before the shared handler runs its row check, so it is bound here first.
    // The crit sound plays only while the unit's crit is forced.
    OnGetComponent();
    ICharacter* unit = mCharacter.Get();
    if (!unit || !unit->IsForceOneCrit() || unit->IsHuangUpMode()) return;
    OnSkillAniMusicEvent(e);
}

void SkillAnimatorEvent::OnSkillAniEffectEvent(const engine::AnimationEvent& e) {
    RW_PATCH(SkillAnimatorEvent, OnSkillAniEffectEvent, e);
    if (!CurrentRow(e)) return;
    ICharacter* unit = mCharacter.Get();
    // The target is handed on as it is, and it may be null when the unit has none.
    BattleLinks::Presentation().ShowEffect(ToInt(e.stringParameter), unit, unit->CurTargetCharacter());
}

void SkillAnimatorEvent::OnSkillShakeEvent(const engine::AnimationEvent& e) {
    RW_PATCH(SkillAnimatorEvent, OnSkillShakeEvent, e);
    OnGetComponent();
    ICharacter* unit = mCharacter.Get();
    // The event's integer is looked up as a base id among the unit's skills, so the shake also
    // plays when another skill is being cast. A dead unit shakes nothing.
    if (!unit || !LevelOf(e.intParameter) || unit->BDead()) return;
    BattleLinks::Flow().PlayShakeF(e.stringParameter);
}

void SkillAnimatorEvent::OnSkillVibratorEvent(const engine::AnimationEvent& e) {
    RW_PATCH(SkillAnimatorEvent, OnSkillVibratorEvent, e);
    OnGetComponent();
    // LevelOf finds nothing without a releaser, which also covers a missing unit. Unlike the
    // shake, a dead unit does not stop the vibration.
    if (!LevelOf(e.intParameter)) return;
    BattleLinks::Flow().PlayShowVibrator(e.stringParameter);
}

void SkillAnimatorEvent::OnSkillBlendFunEvent(const engine::AnimationEvent& e) {
    RW_PATCH(SkillAnimatorEvent, OnSkillBlendFunEvent, e);
    OnGetComponent();
    ICharacter* unit = mCharacter.Get();
    if (!unit || unit->IsNull() || unit->BDead()) return;
    const std::optional<std::int32_t> level = LevelOf(e.intParameter);
    if (!level) return;
    // The event gives the base id, and the search and the blend need the row id: 1001 at level 3
    // becomes 1003.
    const std::int32_t skillId = e.intParameter + *level - 1;
    if (!MSkillReleaser()->FindSkillBySkillID(skillId)) return;
    const auto record = Record<TDSkillBlendFunData>(e.stringParameter);
    if (!record) return;
    SkillBlend::Begin(*unit, skillId, *record);
}

// Unbinds the model from its unit, so the next event looks the unit up again from the parent, and
// starts each sound list from its first entry. OnGetComponent calls it too when the model has
// changed hands.
void SkillAnimatorEvent::Release() {
    RW_PATCH(SkillAnimatorEvent, Release);
    mCharacter = nullptr;
    musicIndexDictionary.clear();
}
