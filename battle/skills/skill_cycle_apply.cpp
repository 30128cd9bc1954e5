// The moment a skill takes effect: statistics and script messages, morale and the card mask of
// the scripts, the action-target search, the forced critical roll and the cast animation, and
// the announcement of passive skills.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "battle/skills/skill.h"
#include "battle/skills/skill_releaser.h"
#include "battle/skills/skills_shared_detail.h"
#include "battle/targeting/fight_task_log.h"
#include "battle/units/caster_ref.h"
#include "battle/units/i_character.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_replay_links.h"
#include "battle/units/replay_event_kinds.h"
#include "battle/units/unit_messages.h"
#include "config/data_manager.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/skill.h"
#include "config/generated/table_enums.h"
#include "foundation/mono/timer_manager.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "util/observer_dictionary.h"

namespace {

using UnitMessages::Fire;
using UnitMessages::RecordGlobal;

// ApplySkill is the step the cast cycle takes once reach and facing are settled, and its order
// matters: morale is spent, the action targets are searched and the release is made, then the
// critical roll walks those targets and its result picks the clip. NotifyMoral hides the hero's
// card and sets a timer, and CardBack undoes the hiding, as it does for the coroutine of
// OnFireHideFightCDMask. Card, morale and broadcast messages are also recorded for the replay with
// the same arguments.
constexpr std::int32_t kPassiveSkillPanel = 2;  // enHudPanelType.Passive_Skill
constexpr float kMaxForcedCritChance = 0.5f;

// The card comes back and the unit's morale starts again from 0. A unit that is gone by then
// (recycled, its battle over) is not written to, but the card still comes back. The recording
// keeps the messages' own arguments, so that its playback tells the scripts the same.
void CardBack(std::int32_t maskSkillId, std::int32_t moraleSkillId, std::int32_t messageModel,
              const LiveRef<ICharacter>& unit) {
    ICharacter* u = unit.Get();
    if (u) u->SetMorale(0);
    Fire("HideFightCDMask", maskSkillId, true);
    RecordGlobal(RecordedGlobalEventKind::HideFightCDMask, {maskSkillId, true});
    // The value is read back from the unit after the reset, and a unit that is gone reports 0.
    const std::int32_t morale = u ? u->Morale() : 0;
    Fire("UpdateMorale", moraleSkillId, morale, messageModel);
    RecordGlobal(RecordedGlobalEventKind::UpdateMorale, {moraleSkillId, morale, messageModel});
}

// The parameters are taken by value because the body goes on after the caller has returned;
// references could dangle by then.
engine::Coroutine ShowCardAgain(std::int32_t maskSkillId, std::int32_t ownSkillId, float delay,
                                LiveRef<ICharacter> unit) {
    auto wait = engine::WaitForSeconds(delay);
    co_await wait;
    // The model argument is 0 on this path, while the timer of NotifyMoral sends the real model
    // id.
    CardBack(maskSkillId, ownSkillId, 0, unit);
}

// An attribute of the unit; 0 when it has none.
float Attr(ICharacter& unit, AttrEnum key) {
    float value = 0.0f;
    return unit.DictAttrsData().TryGetValue(key, value) ? value : 0.0f;
}

}  // namespace

void Skill::ApplySkill() {
    RW_PATCH(Skill, ApplySkill);
    ICharacter* caster = characterScript;
    if (!caster) return;
    const bool playerSide = caster->BHero();
    if (!caster->IsHangUpMode()) {
        FightTaskLog::Instance().RegisterUserSkillData(caster->OnDeformersOwenModelId(), realSkillId,
                                                       playerSide ? 1 : 2,
                                                       static_cast<std::int32_t>(GetSkillType()));
        // Clones, summons and deformers do not feed the god energy of either side.
        if (!caster->BCloned() && !caster->BSummon() && !caster->IsDeformers() && skillData)
            Fire("FightUpdateCallGodEnergyBySkill", playerSide, skillData->addFriendGodMorale,
                 skillData->addRivalryGodMorale);
    }
    // The cooldown counts from the application, not from UseSkill: a cast started at 50 that
    // chases for 3 s with a cooldown of 8 is ready at 61 by the default rule.
    lastCastTime = time();
    const SkillTypeEnum type = GetSkillType();
    if (type == SkillTypeEnum::ActiveSkills || type == SkillTypeEnum::TeamSKill) NotifyMoral();
    if (AttackType() == 7) caster->SetBCentrePointByChildModel(true);
    FindNewActionTargets();
    // Without a target the previous position is kept.
    if (ICharacter* target = caster->CurTargetCharacter(); target && !target->IsNull())
        skillLastPosition = target->Position();
    caster->RealseSkill();
    StatisticSkillFire();

    // The forced critical roll: one draw per action target until one hits.
    caster->SetIsForceOneCrit(false);
    // A skill without a critical clip, or a caster without an avatar, skips the roll and keeps the
    // false set above.
    if (hasCritClip && caster->AnAvator()) {
        const float crit = Attr(*caster, AttrEnum::criProp);
        for (ICharacter* target : caster->CurSkillActionTargets()) {
            if (!target || target->IsNull()) continue;
            // A critical rate of 0.9 against a defence of 0.2 gives 0.7 and is capped to 0.5; 0.1
            // against 0.3 gives -0.2, which no draw can meet. As one hit is enough, more targets
            // raise the odds: three at 0.5 each make 0.875.
            const float chance = std::min(crit - Attr(*target, AttrEnum::defcriProp), kMaxForcedCritChance);
            const bool forced = engine::Random::Range(0.0f, 1.0f) <= chance;
            caster->SetIsForceOneCrit(forced);
            if (forced) break;
        }
    }

    // Only normal attacks follow the attack speed. The speed is set for every cast, so one left by
    // an earlier normal attack does not carry over.
    caster->SetAnimatorSpeed(type == SkillTypeEnum::NomalAttack ? caster->AttSpeedToAnimatorSpeed() : 1.0f);
    const bool playCrit = caster->IsForceOneCrit() && hasCritClip;
    caster->PlayAni(playCrit ? CritAnimation() : LastAnimation(), nullptr, true);
    caster->SetUnRun();
    if (::SkillReleaser* releaser = caster->SkillReleaser()) releaser->ModifyCurReleaseSkillId(skillId);
    CheckPassiveSkillBoBao();
}

// UseSkill entered skillId for the statistics; from the application on, realSkillId takes its
// place.
void Skill::StatisticSkillFire() {
    RW_PATCH(Skill, StatisticSkillFire);
    if (characterScript) characterScript->SetStatisticCurSkillId(realSkillId);
}

void Skill::SetMorale(std::int32_t value) {
    RW_PATCH(Skill, SetMorale, value);
    if (characterScript) characterScript->SetMorale(value);
}

// Spends the caster's morale. Units other than the player side's generals are just set to 0. A
// living general also loses the card until the row's skillcardtimes has passed; without a hero row
// the card is neither hidden nor timed. A dead general keeps its morale.
void Skill::NotifyMoral() {
    RW_PATCH(Skill, NotifyMoral);
    ICharacter* caster = characterScript;
    if (!caster) return;
    const std::int32_t model = caster->ModelId();
    if (!caster->BWuJiang() || !caster->BHero()) {
        SetMorale(0);
    } else if (!caster->BDead()) {
        SetMorale(0);
        if (const ::hero* row = DataManager::Instance().GetHeroById(model, 0, false)) {
            // A local copy lets the timer's callback hold plain values and not this Skill, which
            // may not outlive the wait.
            const std::int32_t maskId = skillId;
            Fire("HideFightCDMask", maskId, false);
            RecordGlobal(RecordedGlobalEventKind::HideFightCDMask, {maskId, false});
            // The unit may be gone when the card comes back: the timer holds it weakly.
            LiveRef<ICharacter> unit(caster);
            TimerManager::GetInstance();
            TimerManager::StartTimer(
                TimerCallBack::FromCallable([unit, maskId, model] { CardBack(maskId, maskId, model, unit); }),
                row->skillcardtimes);
        }
    }
    // This stands apart from the branches above, so a god reports its morale after any reset they
    // made.
    if (caster->IsGod()) {
        const bool playerSide = caster->BHero();
        const std::int32_t morale = caster->Morale();
        Fire("RefreshGodSkillMorale", model, playerSide, morale);
        RecordGlobal(RecordedGlobalEventKind::RefreshGodSkillMorale, {model, playerSide, morale});
    }
}

// The raw pointer is turned into a weak reference before the wait begins, and skillId is read now,
// so the coroutine needs neither the unit nor this Skill to stay alive.
engine::Coroutine Skill::OnFireHideFightCDMask(std::int32_t mSkillId, float delay, ICharacter* unit) {
    RW_PATCH(Skill, OnFireHideFightCDMask, mSkillId, delay, unit);
    return ShowCardAgain(mSkillId, skillId, delay, LiveRef<ICharacter>(unit));
}

void Skill::CheckPassiveSkillBoBao() {
    RW_PATCH(Skill, CheckPassiveSkillBoBao);
    ICharacter* caster = characterScript;
    if (!caster || !caster->BWuJiang() || caster->IsHangUpMode() || !skillData) return;
    switch (GetSkillType()) {
        case SkillTypeEnum::NomalAttack:
        case SkillTypeEnum::ActiveSkills:
        case SkillTypeEnum::Attribute:
        case SkillTypeEnum::GuanQiaSkill:
        case SkillTypeEnum::TeamSKill:
            return;
        default:
            break;
    }
    const ::skill& row = *skillData;
    // The row switches the announcement off by -1 in broadCast, by an empty or "-1" resource, or
    // by a negative internalCd; an internalCd of 0 merely sets no pause.
    if (row.broadCast == -1 || row.bdcResource.empty() || row.bdcResource == "-1" || row.internalCd < 0)
        return;
    const float now = time();
    // With a fight begun at 100, a broadDelay of 5 and an internalCd of 10, nothing shows before
    // 105; an announcement at 106 blocks the next until 116.
    if (now - caster->StartFightTime() < static_cast<float>(row.broadDelay)) return;
    if (now - lastShowBoBaoTime < static_cast<float>(row.internalCd)) return;
    lastShowBoBaoTime = now;
    const std::string image = row.bdcResource;
    // Kind 1 goes to the scripts as a general broadcast, while kind 0 is shown at the caster's
    // transform and recorded with its game object.
    if (row.broadCast == 1) {
        Fire("SkillBroadcast", image);
        RecordGlobal(RecordedGlobalEventKind::HudPasstive2UI, {image});
    } else if (row.broadCast == 0) {
        engine::GameObject* node = caster->GameObject();
        BattleLinks::Replay().RecordValuesEvent([node, image]() -> std::optional<RecordedEvent> {
            return RecordedEvent{node, RecordedEventKind::HudPasstive, {kPassiveSkillPanel, image}};
        });
        BattleLinks::Presentation().ShowPassiveSkillHud(caster->Transform(), image);
    }
}
