/*
 * Turns the table rows of the control buffs into typed parameters and passes each target on to the
 * matching handler of its BuffManager. A Parse record's Init reads the string attributes once;
 * OnApplyBuff fetches that record, returns if there is none, and gives ApplyToTargets a lambda
 * that makes the manager call. Taunt is the exception: it walks the targets itself and changes
 * them directly, with no timer or undo. The classes add no fields of their own, so what lasts
 * beyond the call lives in the target's manager.
 */
#include "battle/buffs/buff_control.h"

#include "battle/buffs/buff_factory.h"
#include "battle/buffs/buff_manager.h"
#include "battle/buffs/buffs_detail.h"
#include "battle/flow/fight_team.h"
#include "battle/skills/skill_releaser.h"
#include "battle/units/i_character.h"
#include "battle/units/i_presentation_links.h"
#include "config/generated/records/buff.h"
#include "config/records/battle/skill_enums.h"
#include "foundation/base/text_parse.h"
#include "foundation/patch/patch_hook.h"
#include "util/splite_extend.h"

#include <stdexcept>
#include <string>

namespace {

using buffs_detail::NotifyFrom;

}  // namespace

// ---- parse records

void Frozen::Parse::Init(const ::buff& row) {
    frozenDisEffect = Rw::Tool::ParseInt32(row.Attr1);
}

void Silence::Parse::Init(const ::buff& row) {
    // A value above 0 chooses the mode that cuts the cast, and BuffManager::Silence then leaves
    // the two flags below unused. With "0", "1", "0" only active skills are blocked.
    silenceKillSkill = Rw::Tool::ParseSingle(row.Attr1);
    silenceActiveType = Rw::Tool::ParseInt32(row.Attr2) > 0;
    silenceNomalAttackType = Rw::Tool::ParseInt32(row.Attr3) > 0;
}

void Fear::Parse::Init(const ::buff& row) {
    fearType = Rw::Tool::ParseInt32(row.Attr1);
    // Attr2 carries two numbers: "3|-1" is a start speed of 3 that loses 1 per second. Fewer than
    // two parts throw, and parts after the second are ignored.
    const SpliteExtend::Parts speed = SpliteExtend::SpliteVerticalLine(row.Attr2);
    if (speed.size() < 2)
        throw std::invalid_argument("Attr2 \"" + row.Attr2 + "\" is not speed|acceleration");
    fearSpeed = Rw::Tool::ParseSingle(speed[0]);
    fearAcc = Rw::Tool::ParseSingle(speed[1]);
    fearRotationSpeed = Rw::Tool::ParseSingle(row.Attr3);
    // The one optional attribute. Empty gives 0, which makes FearStart choose its direction anew
    // on every step after the first.
    fearChangeRotationTime = row.Attr4.empty() ? 0.0f : Rw::Tool::ParseSingle(row.Attr4);
}

// ---- effect classes

void Stay::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(Stay, OnApplyBuff, skillId);
    // The lambda captures by reference, here and in the classes below, so it must not be kept
    // beyond the ApplyToTargets call.
    ApplyToTargets(
        skillId, BuffTypeEnum::Stay,
        [&](const LoopTarget& t) {
            t.manager.Stay(GetBuffId(), buffRecoverTime(), mEffectId(), t.toughness);
        },
        LoopSteps::NoTaskLog());
}

void Landification::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(Landification, OnApplyBuff, skillId);
    ICharacter* owner = GetOwnerCharacter();
    ApplyToTargets(
        skillId, BuffTypeEnum::Landification,
        [&](const LoopTarget& t) {
            t.manager.Landification(GetBuffId(), buffRecoverTime(), mEffectId(), t.toughness);
            // The notice goes out here, after the manager call and with the owner as its source,
            // which is why the loop itself runs with NoNotice.
            NotifyFrom(t.unit, skillId, GetBuffId(), owner);
        },
        LoopSteps::NoNotice());
}

void Frozen::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(Frozen, OnApplyBuff, skillId);
    const auto parse = GetBuffParams<Parse>();
    if (!parse) return;
    const std::int32_t frozenDisEffect = parse->frozenDisEffect;
    ICaster* caster = mBuffCaster();
    // Attack 200 with a hit share of 0.5 counts as 100. Without a caster the product is 0 and is
    // raised to 0.01, so the amount handed on is not zero.
    float amount = caster ? caster->GetAtk() * skillHitDamagePer() : 0.0f;
    if (amount == 0.0f) amount = 0.01f;
    ICharacter* owner = GetOwnerCharacter();
    ApplyToTargets(
        skillId, BuffTypeEnum::Frozen,
        [&](const LoopTarget& t) {
            // Counted as damage from the caster (no hit points change).
            if (caster && FightTeam::Instance())
                FightTeam::Instance()->CollectFightHarm(caster, &t.unit, amount, SkillTypeEnum::None);
            // The harm is recorded before this call, so it counts whether or not the manager
            // accepts the freeze.
            t.manager.Frozen(GetBuffId(), buffRecoverTime(), mEffectId(), frozenDisEffect, amount, skillId,
                             owner, t.toughness);
            NotifyFrom(t.unit, skillId, GetBuffId(), owner);
        },
        LoopSteps::NoNotice());
}

void Silence::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(Silence, OnApplyBuff, skillId);
    const auto parse = GetBuffParams<Parse>();
    if (!parse) return;
    ApplyToTargets(
        skillId, BuffTypeEnum::Silence,
        [&](const LoopTarget& t) {
            t.manager.Silence(GetBuffId(), buffRecoverTime(), mEffectId(), parse->silenceKillSkill,
                              parse->silenceActiveType, parse->silenceNomalAttackType, t.toughness);
        },
        LoopSteps::NoTaskLog());
}

void Fear::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(Fear, OnApplyBuff, skillId);
    const auto parse = GetBuffParams<Parse>();
    if (!parse) return;
    ICaster* caster = mBuffCaster();
    // Without a caster the node is null; StillAfraid then fails at its first test and the fear
    // ends without a step.
    engine::Transform* casterNode = caster ? caster->Transform() : nullptr;
    ApplyToTargets(
        skillId, BuffTypeEnum::Fear,
        [&](const LoopTarget& t) {
            t.manager.Fear(GetBuffId(), casterNode, buffRecoverTime(), mEffectId(), parse->fearType,
                           parse->fearSpeed, parse->fearAcc, parse->fearRotationSpeed, t.toughness,
                           parse->fearChangeRotationTime);
        },
        LoopSteps::NoTaskLog());
}

void Taunt::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(Taunt, OnApplyBuff, skillId);
    // ApplyToTargets is not used here, so the inert test, the null test and the random roll are
    // made by hand.
    if (IsInert()) return;
    ICaster* caster = mBuffCaster();
    const Units targets = buffTargets();
    for (ICharacter* unit : targets) {
        // The roll is made for each unit separately, and true means that this unit is spared.
        if (!unit || GetRandom()) continue;
        BattleLinks::Presentation().ShowEffect(mEffectId(), caster, unit);
        // Only a character can become the unit's target. With another kind of caster the effect
        // and the notice still go out, but the target stays as it was.
        if (caster && caster->MCasterType() == CasterType::Character)
            if (auto* by = dynamic_cast<ICharacter*>(caster)) unit->SetCurTarget(by, false);
        if (::SkillReleaser* releaser = unit->SkillReleaser())
            releaser->NotifyToleranceBuff(skillId, GetBuffId(), caster);
    }
}

void NotFind::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(NotFind, OnApplyBuff, skillId);
    ApplyToTargets(
        skillId, BuffTypeEnum::NotFind,
        [&](const LoopTarget& t) { t.manager.NotFind(GetBuffId(), buffRecoverTime(), mEffectId()); },
        LoopSteps::NoTaskLog());
}

void RegisterControlBuffs() {
    // The strings are lookup keys for the table data, not derived from the classes: renaming a
    // class must leave its string alone.
    BuffClassRegistry::Register<Stay>("Stay");
    BuffClassRegistry::Register<Landification>("Landification");
    BuffClassRegistry::Register<Frozen>("Frozen");
    BuffClassRegistry::Register<Silence>("Silence");
    BuffClassRegistry::Register<Fear>("Fear");
    BuffClassRegistry::Register<Taunt>("Taunt");
    BuffClassRegistry::Register<NotFind>("NotFind");
}
