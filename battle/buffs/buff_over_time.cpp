/*
 * Applies damage and healing that last for a time, and damage that hits once when the buff has no
 * duration. Init reads the row's factors, and OnApplyBuff works out the amounts from caster and
 * target. Timed effects are handed to the target's BuffManager, which gets finished numbers, while
 * the single hit goes straight to the target's DamageManager. Healing is also reported to the
 * battle statistics, separately from the cure itself.
 */
#include "battle/buffs/buff_over_time.h"

#include <string>

#include "battle/buffs/buff_manager.h"
#include "battle/buffs/buff_value_cells.h"
#include "battle/flow/game_ctrl.h"
#include "battle/skills/skill_releaser.h"
#include "battle/units/damage_manager.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_character.h"
#include "battle/units/i_targeting_links.h"
#include "battle/units/unit_messages.h"
#include "config/generated/records/buff.h"
#include "config/records/battle/cell_text.h"
#include "foundation/base/text_parse.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "util/game_utility.h"
#include "util/observer_dictionary.h"

// ---- parse records

void OngoingDamage::Parse::Init(const ::buff& row) {
    _mSpec1 = Rw::Tool::ParseSingle(row.Attr1);
    // Attr1 is kept under two names: the timed branch multiplies its base by damage_factor, and
    // the single hit passes _mSpec1 to its formula.
    damage_factor = _mSpec1;
    intervalTime = Rw::Tool::ParseSingle(row.Attr2);
    if (const std::optional<std::int32_t> cap = BattleCells::Int32(row.Attr3)) {
        maxSuperPostionNum = *cap;
    } else {
        // Without a readable number the stack limit is 1; the warning appears only with debug
        // logging on.
        maxSuperPostionNum = 1;
        if (GameCtrl::LogDebug) engine::Debug::LogWarning("持续伤害BUFF，叠加次数未配置");
    }
    damgeMaxProHp = BuffCells::FloatOr(row.Attr4, 0.0f);
    _spec5ByInt = BuffCells::IntOr(row.Attr5, 0);
    // Attr5 also serves twice. A 3 makes the timed branch start from the target's Hp and sends the
    // single hit to the newer formula with type 3; a 0 picks GetRealHarm and the older formula.
    _calculateDamageType = _spec5ByInt;
    ratio = BattleCells::Float(row.Attr6).value_or(0.0f);
    mSpec7 = row.Attr7_Int();
}

void Cure::Parse::Init(const ::buff& row) {
    atkProp = Rw::Tool::ParseSingle(row.Attr1);
    maxHpPro = Rw::Tool::ParseSingle(row.Attr2);
    cureInterval = Rw::Tool::ParseSingle(row.Attr3);
}

// ---- damage over time

bool OngoingDamage::IsBabelQLYJBuff() const {
    RW_PATCH(OngoingDamage, IsBabelQLYJBuff);
    // The digits may stand anywhere in the id, so 110701 and 5110702 both match. The result is
    // only a flag on the single hit.
    return std::to_string(GetBuffId()).find("11070") != std::string::npos;
}

void OngoingDamage::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(OngoingDamage, OnApplyBuff, skillId);
    const auto p = GetBuffParams<Parse>();
    if (!p || IsInert()) return;
    // Taken once before the loop, so all targets of one use share the same time.
    const std::int64_t releaseTime = GameUtility::GetCurrentTimestamp();
    const Units targets = buffTargets();
    for (ICharacter* target : targets) {
        ICaster* caster = mBuffCaster();
        if (!target || !caster || GetRandom()) continue;
        PlaySound();
        if (p->mSpec7 > 0) {
            if (target->BBoss()) return;
            UnitMessages::Fire("BattleSkillKill", 1, target->Position());
        }
        ICharacter* owner = caster->Owner();
        // Null for a caster that is not a character; the caster-based types 1 and 2 then start
        // from 0.
        auto* casterUnit = dynamic_cast<ICharacter*>(caster);
        if (buffRecoverTime() > 0.0f) {
            float base = 0.0f;
            // The base is measured once, now, and later changes of Hp do not alter the value
            // passed on. With type 4, MaxHp 2000 and a factor of 0.05 the manager gets 100. An
            // unknown type leaves the base at 0.
            switch (p->_calculateDamageType) {
                case 0: {
                    bool crit = false, doubleCrit = false;
                    // The call needs the two crit flags, but the timed branch does not pass them
                    // on.
                    base = caster->GetRealHarm(-skillHitDamagePer(), target, crit, doubleCrit);
                    break;
                }
                case 1:
                    base = casterUnit ? casterUnit->Hp() : 0.0f;
                    break;
                case 2:
                    base = casterUnit ? casterUnit->MaxHp() : 0.0f;
                    break;
                case 3:
                    base = target->Hp();
                    break;
                case 4:
                    base = target->MaxHp();
                    break;
                default:
                    break;
            }
            if (BuffManager* manager = target->MBuffManager())
                manager->OngoingDamage(GetBuffId(), owner, buffRecoverTime(), mEffectId(),
                                       base * p->damage_factor, p->intervalTime, p->maxSuperPostionNum,
                                       p->damgeMaxProHp, skillId, mBuffData() && mBuffData()->toughness == 1);
        } else {
            if (::DamageManager* damage = target->DamageManager()) {
                bool crit = false, doubleCrit = false;
                const float amount =
                    p->_spec5ByInt < 1
                        ? BattleLinks::Flow().GetRealDotHarm(GetBuffId(), skillHitDamagePer(), owner, target,
                                                             p->damgeMaxProHp, p->_mSpec1, crit, doubleCrit)
                        : BattleLinks::Flow().NewGetRealDotHarm(GetBuffId(), skillHitDamagePer(), owner,
                                                                target, p->_calculateDamageType, p->ratio,
                                                                crit, doubleCrit);
                damage->GetDamage(owner, amount, skillId, crit, doubleCrit, IsBabelQLYJBuff(), releaseTime,
                                  IsTriggerDamage());
            }
            if (BuffManager* manager = target->MBuffManager())
                manager->TriggerBuff(BuffWait::Nothing(), GetBuffId(), BuffTypeEnum::OngoingDamage);
        }
        // Reached after either branch, even when the target has no manager or damage manager.
        if (::SkillReleaser* releaser = target->SkillReleaser())
            releaser->NotifyToleranceBuff(skillId, GetBuffId(), caster);
    }
}

// ---- healing over time

void Cure::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(Cure, OnApplyBuff, skillId);
    const auto p = GetBuffParams<Parse>();
    ICaster* caster = mBuffCaster();
    if (!p || !caster) return;
    // Attack and cure bonus are read once, so all targets are healed from the same caster values.
    const float attack = caster->GetAtk() * skillHitDamagePer();
    // Stays 0, meaning no bonus, when the caster has no such attribute.
    float cureUp = 0.0f;
    caster->DictAttrsData().TryGetValue(AttrEnum::cureUpProp, cureUp);
    LoopSteps steps;
    steps.registerTaskLog = false;
    ApplyToTargets(
        skillId, BuffTypeEnum::Cure,
        [&](const LoopTarget& t) {
            t.manager.Cure(GetBuffId(), buffRecoverTime(), mEffectId(), cureUp, attack, p->atkProp,
                           p->maxHpPro, p->cureInterval);
            // Reported once per target when the buff is applied, not at each interval.
            OnCollectCure(caster, &t.unit, attack, p->atkProp, t.unit.MaxHp(), p->maxHpPro, cureUp);
        },
        steps);
}

void Cure::OnCollectCure(ICaster* _caster, ICharacter* target, float _curAtk, float _atkProp,
                         float _targetMaxHp, float maxHpPro, float _cureUpProp) {
    RW_PATCH(Cure, OnCollectCure, _caster, target, _curAtk, _atkProp, _targetMaxHp, maxHpPro, _cureUpProp);
    ICharacter* owner = _caster ? _caster->Owner() : nullptr;
    // This method only keeps statistics, so leaving early here does not take away any healing.
    if (!owner || owner->IsHuangUpMode()) return;
    // Attack 100 with factor 0.5 and MaxHp 1000 with factor 0.02 give 50 + 20 = 70; a bonus of 0.2
    // makes it 84. The target's missing health is not considered.
    const float amount = (_curAtk * _atkProp + _targetMaxHp * maxHpPro) * (1.0f + _cureUpProp);
    ITargetingLinks& log = BattleLinks::Targeting();
    log.AddTreatment(owner->BHero(), *owner, amount);
    log.OnDamaged(owner, target, 0.0f, 0.0f, amount);
    log.OnDamagedPassive(owner, target, 0.0f, amount);
}
