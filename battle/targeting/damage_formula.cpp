/*
 * Computes what one hit or damage-over-time tick does and books it in the battle statistics. The
 * three public entries share one path: a raw value, mostly from NormalHarm, goes through
 * NewNormalHarm for restraint and reductions, and the result goes to CollectFightHarm. The harm is
 * returned, not taken off the target's Hp here, yet NormalHarm does change units: it raises crit
 * and miss counters, uses up a forced crit and sets off life steal and thorns. Booking compares
 * the harm with the target's present Hp, so a caller has to subtract it afterwards.
 */
#include "battle/targeting/damage_formula.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "battle/units/global_data.h"
#include "battle/units/i_caster.h"
#include "battle/units/i_character.h"
#include "battle/units/i_skills_links.h"
#include "battle/units/i_targeting_links.h"
#include "config/data_manager.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/restraint.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/random.h"
#include "util/i_fake_behaviour.h"
#include "util/observer_dictionary.h"

namespace {

// An attribute the unit's table should always hold; an absent one counts 0 rather than throwing
// in the middle of a battle.
float Attr(const ObserverDictionary& table, AttrEnum key) {
    float value = 0.0f;
    table.TryGetValue(key, value);
    return value;
}

// The caster as a character, or null. A unit is its own owner: that answer needs no cast.
ICharacter* AsCharacter(ICaster* caster) {
    if (!caster) return nullptr;
    ICharacter* owner = caster->Owner();
    if (owner && static_cast<ICaster*>(owner) == caster) return owner;
    return dynamic_cast<ICharacter*>(caster);
}

// A null caster counts as released. A character answers through IsNull, another caster through
// IFakeBehaviour if it implements that; one that does not is taken as still there.
bool Released(ICaster* caster) {
    if (!caster) return true;
    if (ICharacter* character = AsCharacter(caster)) return character->IsNull();
    auto* behaviour = dynamic_cast<IFakeBehaviour*>(caster);
    return behaviour && behaviour->IsNull();
}

bool Released(ICharacter* character) {
    return !character || character->IsNull();
}

// The caster can crit, steal life and trigger thorns: its second owner is a character.
bool CharacterStrike(ICaster* caster) {
    ICaster* second = caster->SecondOwner();
    return second && second->MCasterType() == CasterType::Character;
}

bool Releasing(ICharacter& owner, std::span<const std::int32_t> types) {
    return BattleLinks::Skills().TryCurSkillType(owner, types);
}

constexpr std::array<std::int32_t, 1> kActive{static_cast<std::int32_t>(SkillTypeEnum::ActiveSkills)};
constexpr std::array<std::int32_t, 2> kActiveOrPassive{
    static_cast<std::int32_t>(SkillTypeEnum::ActiveSkills),
    static_cast<std::int32_t>(SkillTypeEnum::PassiveSkill)};

}  // namespace

// The number of draws depends on the path: a character's strike takes r1, then r2 only if neither
// a double nor a forced crit applied and criProp is present, then every hit takes r3. Adding or
// reordering a draw shifts the values all later ones get from a fixed sequence.
float DamageFormula::Draw() {
    return m_draws ? m_draws->Value() : engine::Random::Value();
}

float DamageFormula::GetRealHarm(float harmFactor, ICaster* mCaster, std::int32_t attackerKind,
                                 ICharacter* target, bool& bCrit, bool& doubleCrit, float weakFactor) {
    RW_PATCH(DamageFormula, GetRealHarm, harmFactor, mCaster, attackerKind, target, bCrit, doubleCrit,
             weakFactor);
    float harm = 0.0f;
    // NormalHarm resets harm and both crit flags first, so whatever the caller left in them has no
    // effect.
    NormalHarm(harmFactor, mCaster, attackerKind, target, bCrit, weakFactor, harm, doubleCrit);
    const float result = NewNormalHarm(harm, mCaster, target, attackerKind);
    CollectFightHarm(mCaster, target, result, SkillTypeEnum::None);
    return result;
}

float DamageFormula::GetRealDotHarm(std::int32_t buffid, float harmFactor, ICharacter* owner,
                                    ICharacter* target, float damgeMaxProHp, float mSpec1, bool& bCrit,
                                    bool& doubleCrit) {
    RW_PATCH(DamageFormula, GetRealDotHarm, buffid, harmFactor, owner, target, damgeMaxProHp, mSpec1, bCrit,
             doubleCrit);
    const std::int32_t attackerKind = owner ? owner->GetCharacterKind() : 0;
    float n = 0.0f;
    // This is a full NormalHarm call, so a tick can crit, miss, raise counters and trigger life
    // steal or thorns, all based on n rather than on the sum below. Without an owner n stays 0.
    NormalHarm(harmFactor, owner, attackerKind, target, bCrit, 1.0f, n, doubleCrit);
    const float maxHp = target ? target->MaxHp() : 0.0f;
    // With 1000 max HP, a share of 0.02, a raw hit of 150 and mSpec1 0.5 this gives 20 + 75 = 95.
    const float h = maxHp * damgeMaxProHp + n * mSpec1;
    Note("D", "raw", h);
    const float result = NewNormalHarm(h, owner, target, attackerKind);
    CollectFightHarm(owner, target, result, SkillTypeEnum::None);
    return result;
}

float DamageFormula::NewGetRealDotHarm(std::int32_t buffid, float harmFactor, ICharacter* owner,
                                       ICharacter* target, std::int32_t type, float ratio, bool& bCrit,
                                       bool& doubleCrit) {
    RW_PATCH(DamageFormula, NewGetRealDotHarm, buffid, harmFactor, owner, target, type, ratio, bCrit,
             doubleCrit);
    // Cleared here because only type 0 reaches NormalHarm; the other types make no draw and can
    // neither crit nor miss.
    bCrit = false;
    doubleCrit = false;
    const std::int32_t attackerKind = owner ? owner->GetCharacterKind() : 0;
    float raw = 0.0f;
    switch (type) {
        case 0:
            // The ratio is not applied to this type; the raw hit stands as NormalHarm returns it.
            NormalHarm(harmFactor, owner, attackerKind, target, bCrit, 1.0f, raw, doubleCrit);
            break;
        case 1:
            raw = owner ? owner->Hp() * ratio : 0.0f;
            break;
        case 2:
            raw = owner ? owner->MaxHp() * ratio : 0.0f;
            break;
        case 3:
            raw = target ? target->Hp() * ratio : 0.0f;
            break;
        case 4:
            raw = target ? target->MaxHp() * ratio : 0.0f;
            break;
        default:
            break;
    }
    Note("D", "raw", raw);
    const float result = NewNormalHarm(raw, owner, target, attackerKind);
    CollectFightHarm(owner, target, result, SkillTypeEnum::None);
    return result;
}

void DamageFormula::NormalHarm(float harmFactor, ICaster* mCaster, std::int32_t attackerKind,
                               ICharacter* target, bool& bCrit, float weakFactor, float& harm,
                               bool& doubleCrit) {
    RW_PATCH(DamageFormula, NormalHarm, harmFactor, mCaster, attackerKind, target, bCrit, weakFactor, harm,
             doubleCrit);
    harm = 0.0f;
    bCrit = false;
    doubleCrit = false;
    // A hit needs a caster with attributes and a target.
    if (!mCaster || !target) return;
    // The caster's own table drives the hit, while the owner supplies the skill state, the
    // counters and the element attacks.
    ObserverDictionary& attrs = mCaster->DictAttrsData();
    if (attrs.Count() == 0) return;
    ObserverDictionary& targetAttrs = target->DictAttrsData();
    ICharacter* owner = mCaster->Owner();
    const bool characterStrike = CharacterStrike(mCaster);

    // Crit: only for a character's strike.
    if (characterStrike) {
        const float r1 = Draw();
        Note("2.1", "r1", r1);
        // Strictly less, so a double crit chance of 0 never succeeds, even on a draw of exactly 0.
        doubleCrit = r1 < Attr(attrs, AttrEnum::doubleCritHurtProp);
        float c = 0.0f;
        if (doubleCrit) {
            bCrit = true;
        } else if (mCaster->IsForceOneCrit()) {
            bCrit = true;
            // The forced crit is spent before the miss draw, so a miss uses it up too; a double
            // crit leaves it for a later strike.
            mCaster->SetIsForceOneCrit(false);
        } else if (attrs.TryGetValue(AttrEnum::criProp, c)) {
            float d = 0.0f;
            targetAttrs.TryGetValue(AttrEnum::defcriProp, d);
            // The target's defcriProp and the anti-crit correction only enlarge the divisor. With
            // c = 200, d = 100 and corrections of 1.5 and 300, the chance is 200 x 1.5 / 600 =
            // 0.5.
            const float divisor = d + c + m_team.mAntiRiotCorrect;
            // No chance at all when the divisor is not above 0.
            const float chance = divisor > 0.0f ? c * m_team.mCriticalCorrect / divisor : 0.0f;
            Note("2.3", "chance", chance);
            const float r2 = Draw();
            Note("2.3", "r2", r2);
            bCrit = r2 <= chance;
        }
    }

    // Hit or miss.
    const float missLine = Attr(targetAttrs, AttrEnum::evaBaseProp) - Attr(attrs, AttrEnum::hitProp) + 1.0f;
    Note("3", "missLine", missLine);
    // Drawn for every caster, not just characters. Evasion 0.1 against hit 0.95 gives a line of
    // 0.1 - 0.95 + 1 = 0.15, and a draw at or below it misses.
    const float r3 = Draw();
    Note("3", "r3", r3);
    const bool miss = r3 <= missLine;
    if (!miss && !target->GetInvincible()) {
        // The level is a divisor below, so it must be at least 1; the correction is written back
        // to the target and outlasts this hit.
        if (target->Level() < 1) target->SetLevel(1);
        // Taken wide: a level near the int range would overflow the product.
        const std::int64_t levelSpan = static_cast<std::int64_t>(target->Level()) * 55;
        // With defBase 2200 at level 20 the ratio is 440 / 1100 = 0.4, so 60 percent gets through.
        // The clamp lets at least a tenth through and lets negative defence at most double the
        // hit.
        float defence = Attr(targetAttrs, AttrEnum::defBase) * 0.2f / static_cast<float>(levelSpan);
        defence = std::clamp(defence, -1.0f, 0.9f);
        Note("4.2", "defenceRatio", defence);
        // attShield is in percent: 25 gives a factor of 0.75.
        const float shield = 1.0f + Attr(targetAttrs, AttrEnum::attShield) * -0.01f;
        // The size of harmFactor sets the damage; its sign matters only at the end, where a
        // negative factor skips life steal and thorns.
        const float base =
            std::fabs(harmFactor) * Attr(attrs, AttrEnum::attBase) * weakFactor * (1.0f - defence) * shield;
        Note("4.3", "base", base);
        // Added before the crit factor, so a crit multiplies the elemental part as well.
        const float element = GetElemntAttrHarm(mCaster, target);
        Note("4.4", "element", element);
        harm = base + element;
        Note("4.4", "harm", harm);
        // A double crit also sets bCrit, so it has to be tested first; it uses a fixed 2 in place
        // of criDamProp.
        if (doubleCrit)
            harm *= 2.0f;
        else if (bCrit)
            harm *= Attr(attrs, AttrEnum::criDamProp);
        Note("4.5", "harm", harm);
        const bool activeSkill = owner && Releasing(*owner, kActive);
        // The bonuses are summed before they multiply: 0.1, 0.2 and 0.3 give 1.6, not 1.1 x 1.2 x
        // 1.3. ExtraDamge is added afterwards, outside this multiplier but still subject to the
        // bond factor and the shield reduction.
        float multiplier = target->ExtraDamgeProp() + 1.0f + Attr(attrs, AttrEnum::harmUpProp);
        if (activeSkill) multiplier += Attr(attrs, AttrEnum::actSkillharmUpProp);
        Note("4.7", "multiplier", multiplier);
        harm = harm * multiplier + target->ExtraDamge();
        Note("4.7", "harm", harm);
        harm = BondTeamSkillHarm(harm, mCaster, target);
        Note("4.8", "harm", harm);
        const float shieldReduction = target->MShieldReductionFactor();
        if (shieldReduction != 0.0f) {
            harm *= 1.0f - shieldReduction;
            Note("4.9", "harm", harm);
        }
        // Lifts a small positive hit to 1 and leaves zero and negative values alone. NewNormalHarm
        // runs later and can bring the final result below 1 again.
        if (harm > 0.0f && harm < 1.0f) {
            harm = 1.0f;
            Note("4.10", "harm", harm);
        }
    }

    // Counters, whatever the hit did; an invincible target's hit is no miss.
    const bool ownerAlive = owner && !owner->BDead();
    const bool targetAlive = !target->BDead();
    if (bCrit) {
        if (ownerAlive) owner->SetCritNum(owner->CritNum() + 1);
        if (targetAlive) target->SetBCritNum(target->BCritNum() + 1);
    }
    // The prefixes swap sides here: for a crit the struck unit gets the B counter, for a miss the
    // striking owner does.
    if (miss) {
        if (ownerAlive) owner->SetBMissNum(owner->BMissNum() + 1);
        if (targetAlive) target->SetMissNum(target->MissNum() + 1);
    }

    // Life steal and thorns: a character's strike of a positive factor, with an owner to heal and
    // to take the reflection. The reflected damage is booked where it is dealt (BThorns).
    if (harmFactor < 0.0f || harm == 0.0f || !characterStrike || !owner) return;
    // Life steal comes before thorns, and both receive the raw harm, before the restraint and
    // reductions of NewNormalHarm.
    if (!owner->BDead() && owner->BBloodSucking() && owner->BloodAttackOrHit()) owner->BloodSucking(harm);
    if (owner->BDead() || target->BDead() || !target->BThorns()) return;
    owner->BThorns(harm, target->ThornsFactor(), target->ThornsValue(), target->ThornsEffectId(), target);
}

float DamageFormula::NewNormalHarm(float harm, ICaster* mCaster, ICharacter* target,
                                   std::int32_t attackerKind) {
    RW_PATCH(DamageFormula, NewNormalHarm, harm, mCaster, target, attackerKind);
    // Without a target there is nothing to reduce by, so the harm passes through unchanged.
    if (!target) return harm;
    const float r = HandleRestraint(mCaster, target, attackerKind);
    Note("N1", "restraint", r);
    // The ratio is built in two nested steps: harmReduceProp and the restraint give x, then x and
    // the target's negated reduction against the attacker kind give the factor for the harm.
    const float x =
        GlobalData::GetHarmReduceRatioValue(Attr(target->DictAttrsData(), AttrEnum::harmReduceProp), r);
    Note("N2", "x", x);
    float result =
        GlobalData::GetHarmReduceRatioValue(x, -target->GetCharaterKindHarmReduce(attackerKind)) * harm;
    Note("N3", "result", result);
    ICharacter* owner = mCaster ? mCaster->Owner() : nullptr;
    // These two reductions apply only when a Hero-type owner strikes a BWuJiang target while
    // releasing an active or passive skill.
    if (owner && owner->CharacterType() == static_cast<std::int32_t>(GlobalData::SoldierType::Hero) &&
        target->BWuJiang() && Releasing(*owner, kActiveOrPassive)) {
        if (target->HasTbHero() && target->TbHero()) {
            // skillInjuryfree is an offset from 1: -0.2 keeps 80 percent.
            result *= target->TbHero()->skillInjuryfree + 1.0f;
            Note("N4.1", "result", result);
        }
        // A narrower test than the one above, so a passive skill alone stops at the first
        // reduction. This attribute multiplies as it stands, not as an offset: 0.8 keeps 80
        // percent.
        if (Releasing(*owner, kActive)) {
            result *= Attr(target->DictAttrsData(), AttrEnum::actSkillharmReduceProp);
            Note("N4.2", "result", result);
        }
    }
    return result;
}

float DamageFormula::GetElemntAttrHarm(ICaster* mCaster, ICharacter* target) {
    RW_PATCH(DamageFormula, GetElemntAttrHarm, mCaster, target);
    if (!mCaster || !target) return 0.0f;
    ICharacter* owner = mCaster->Owner();
    if (!owner) return 0.0f;
    // Read from the owner, not from the caster's own table that supplies attBase in NormalHarm.
    const ObserverDictionary& atk = owner->DictAttrsData();
    const ObserverDictionary& def = target->DictAttrsData();
    float sum = 0.0f;
    // One index runs through the attack, defence and shield arrays, so all three must list the
    // elements in the same order.
    for (std::size_t i = 0; i < GlobalData::FiveElementAtkArr.size(); ++i) {
        const float a = Attr(atk, GlobalData::FiveElementAtkArr[i]);
        const float d = Attr(def, GlobalData::FiveElementDefArr[i]);
        // Guards the division: two zero values would otherwise give 0 / 0.
        if (a + d <= 0.0f) continue;
        // Attack 300 against defence 100 with a shield of 20 gives 90000 / 400 = 225, times 0.8 =
        // 180.
        sum += a * a / (a + d) * (1.0f + Attr(def, GlobalData::FiveElementShieldArr[i]) * -0.01f);
    }
    return sum;
}

float DamageFormula::BondTeamSkillHarm(float harm, ICaster* mCaster, ICharacter* target) {
    RW_PATCH(DamageFormula, BondTeamSkillHarm, harm, mCaster, target);
    if (!mCaster || !target) return harm;
    ICharacter* owner = mCaster->Owner();
    if (!owner || !owner->BWuJiang() || !target->BWuJiang()) return harm;
    const bool hero = owner->BHero();
    // The attacker's side selects both the flag and the table, and the flag must be set even if a
    // table is present.
    if (!(hero ? m_team.m_IsHeroTeamSkill : m_team.m_IsEnemyTeamSkill)) return harm;
    const DamageTeamState::BondTable* table =
        hero ? m_team.m_HeroTeamSkillDataDic : m_team.m_EnemyTeamSkillDataDic;
    if (!table) return harm;
    // The attacker's model comes first: 101 striking 205 looks up "101_205", and an entry for
    // "205_101" has no effect on that hit.
    const auto it = table->find(std::to_string(owner->ModelId()) + "_" + std::to_string(target->ModelId()));
    return it != table->end() ? harm * it->second : harm;
}

float DamageFormula::HandleRestraint(ICaster* mCaster, ICharacter* target, std::int32_t attackerKind) {
    RW_PATCH(DamageFormula, HandleRestraint, mCaster, target, attackerKind);
    if (!target) return 0.0f;
    // The prefix keeps the two number spaces apart: "1|3" is kind 3, "2|3" is career 3. The kind
    // is the one the caller passed, not one read from the caster.
    const std::string attackerKindKey = "1|" + std::to_string(attackerKind);
    // Uses the caster itself, not its owner: a caster that is no character gets an empty career
    // key, and both look-ups with it give 0.
    ICharacter* attacker = AsCharacter(mCaster);
    const std::string attackerCareerKey =
        attacker ? "2|" + std::to_string(attacker->GetCharacterCareer()) : "";
    const std::string targetKindKey = "1|" + std::to_string(target->GetCharacterKind());
    const std::string targetCareerKey = "2|" + std::to_string(target->GetCharacterCareer());
    // The four values add up rather than multiply: 0.2, 0, -0.1 and 0 give a restraint of 0.1.
    return GetRestrain(attackerKindKey, targetKindKey) + GetRestrain(attackerKindKey, targetCareerKey) +
           GetRestrain(attackerCareerKey, targetKindKey) + GetRestrain(attackerCareerKey, targetCareerKey);
}

float DamageFormula::GetRestrain(const std::string& restraintAtt, const std::string& restraintDef) {
    RW_PATCH_STATIC(DamageFormula, GetRestrain, restraintAtt, restraintDef);
    if (restraintAtt.empty()) return 0.0f;
    const auto& rows = DataManager::Instance().restraintData;
    if (!rows) return 0.0f;
    // A linear scan that stops at the first match, so row order decides between duplicates; null
    // rows are skipped.
    for (const auto& row : *rows)
        if (row && row->restraintAtt == restraintAtt && row->restraintDef == restraintDef)
            return row->restraintNum;
    return 0.0f;
}

void DamageFormula::CollectFightHarm(ICaster* mCaster, ICharacter* target, float harm,
                                     SkillTypeEnum skillTypeEnum) {
    RW_PATCH_STATIC(DamageFormula, CollectFightHarm, mCaster, target, harm, skillTypeEnum);
    // Checked before Owner is called, so a released caster is never asked for its owner.
    if (Released(mCaster)) return;
    ICharacter* attacker = mCaster->Owner();
    if (Released(attacker) || Released(target)) return;
    const float hp = target->Hp();
    ICharacter* targetOwner = target->Owner();
    // Hp comes from the target, but the side and the damage taken are booked on the target's
    // owner, so that unit must exist too.
    if (Released(targetOwner) || targetOwner->IsHangUpMode()) return;
    ITargetingLinks& stats = BattleLinks::Targeting();
    const float cap = std::max(hp, 0.0f);
    float recorded = std::max(harm, 0.0f);
    // Splits the hit at the remaining Hp: 450 harm on 300 Hp books 150 as overkill and 300 as
    // damage. Negative harm is recorded as 0.
    if (harm > cap) {
        stats.AddInvulnerDamage(attacker->BHero(), *attacker, std::max(harm - cap, 0.0f));
        recorded = cap;
    }
    // The three entries of this class pass None and so land in AddDamage; the team skill branch
    // serves callers that book directly.
    if (skillTypeEnum == SkillTypeEnum::TeamSKill)
        stats.AddDamageByWuShen(attacker->BHero(), *attacker, recorded);
    else
        stats.AddDamage(attacker->BHero(), *attacker, recorded);
    // Takes the same capped amount as the attacker's entry, so overkill never shows up as damage
    // taken.
    stats.AddTakeDamage(targetOwner->BHero(), *targetOwner, recorded);
}
