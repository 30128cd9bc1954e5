/*
 * Reads the text cells of a buff row into typed parameters and passes them to the BuffManager of
 * each unit the buff takes effect on. Every class here follows the same two steps: Parse::Init
 * fills a record from the row's Attr columns, and OnApplyBuff fetches that record and calls the
 * manager operation for its kind. Without a record nothing is applied. All but HpChangeImmune
 * leave the walk over the targets to ApplyToTargets and supply only the call to make. The lasting
 * state sits in the managers, not in these classes.
 */
#include "battle/buffs/buff_guard.h"

#include <stdexcept>
#include <string>

#include "battle/buffs/buff_manager.h"
#include "battle/buffs/buff_value_cells.h"
#include "battle/skills/skill_releaser.h"
#include "battle/units/cast_cache.h"
#include "battle/units/i_character.h"
#include "config/generated/records/buff.h"
#include "foundation/base/text_parse.h"
#include "foundation/patch/patch_hook.h"
#include "util/observer_dictionary.h"

// ---- parse records

void ShieldBase::Parse::Init(const ::buff& row) {
    // The fixed part is read as a whole number and only then stored as a float.
    mFixedShieldValue = static_cast<float>(Rw::Tool::ParseInt32(row.Attr1));
    const auto items = BuffCells::Pieces(row.Attr2, '|');
    // Attr2 holds four items in fixed order: attribute, whose attribute, which value of it, ratio.
    // With 1, 0 and 0.5 after the attribute, the shield adds half of the target's initial value.
    // Further items are ignored.
    if (items.size() < 4)
        throw std::invalid_argument("Attr2 \"" + row.Attr2 + "\" has fewer than four items");
    mUserAttrStr = BuffCells::Attr(items[0]);
    mSelfOrTarget = Rw::Tool::ParseInt32(items[1]);
    mUserSource = Rw::Tool::ParseInt32(items[2]);
    mRatio = Rw::Tool::ParseSingle(items[3]);
    _useBuffIds = BuffCells::Ints(row.Attr3);
    mShieldIndex = Rw::Tool::ParseInt32(row.Attr4);
    _overEffectId = Rw::Tool::ParseInt32(row.Attr5);
}

void Shield::Parse::Init(const ::buff& row) {
    reductionFactor = Rw::Tool::ParseSingle(row.Attr1);
    effectInvincible = BuffCells::IntOr(row.Attr2, 0);
    // Starts from eight cleared flags, so a kind the cell does not list stays false. A list of 1
    // and 3 sets flags 1 and 3 only.
    SkillTypes.assign(8, false);
    for (std::int32_t kind : BuffCells::Ints(row.Attr3)) {
        // Checked before the cast: a negative kind would become a huge index, and 8 is already one
        // past the end.
        if (kind < 0 || kind >= 8)
            throw std::invalid_argument("Attr3: " + std::to_string(kind) + " is no skill kind");
        SkillTypes[static_cast<std::size_t>(kind)] = true;
    }
}

void Immune::Parse::Init(const ::buff& row) {
    buffImmun = BuffCells::Kinds(row.Attr1);
    effects = BuffCells::Ints(row.Attr2);
    useBuffIds = BuffCells::Ints(row.Attr3);
    // Two different fallbacks: an empty cell gives the large default count, while text that is not
    // a number gives 0.
    maxCount = row.Attr4.empty() ? 9999999 : Rw::Tool::TryParseInt32(row.Attr4).value_or(0);
}

void ImmuneAssignIdBuff::Parse::Init(const ::buff& row) {
    buffImmun = BuffCells::Ints(row.Attr1);
    buffImmuneEffectId = Rw::Tool::TryParseInt32(row.Attr2).value_or(0);
}

void ImmuneDamage::Parse::Init(const ::buff& row) {
    immuneDamageFactor = Rw::Tool::ParseSingle(row.Attr1);
    immuneDamageValue = Rw::Tool::ParseSingle(row.Attr2);
    immuneDamageEffectIds = Rw::Tool::ParseInt32(row.Attr3);
}

void HpChangeImmune::Parse::Init(const ::buff& row) {
    _hpValue = BuffCells::FloatOr(row.Attr1, 0.0f);
    _hpRatioValue = BuffCells::FloatOr(row.Attr2, 0.0f);
}

void Superposition::Parse::Init(const ::buff& row) {
    mMaxSuperpositionCount = Rw::Tool::ParseInt32(row.Attr1);
    // The count includes at least one layer, so 0 and negative caps are rejected while the row is
    // read and do not reach the manager.
    if (mMaxSuperpositionCount < 1) throw std::invalid_argument("Attr1: a stack cap below 1");
    _useBuffIds = BuffCells::Ints(row.Attr2);
    // Groups are separated by '&' and each must hold two numbers or more; numbers after the second
    // are kept as well. An empty list of groups leaves _effectids empty.
    for (std::string_view group : BuffCells::Pieces(row.Attr3, '&')) {
        std::vector<std::int32_t> pair = BuffCells::Ints(group);
        if (pair.size() < 2) throw std::invalid_argument("Attr3: an effect group of fewer than two numbers");
        _effectids.push_back(std::move(pair));
    }
}

// ---- shields

float ShieldBase::GetShieldValue(ICharacter* mySelf, ICharacter* target, const Parse& p) {
    RW_PATCH_STATIC(ShieldBase, GetShieldValue, mySelf, target, p);
    // 0 selects the caster and any other number the target.
    ICharacter* source = p.mSelfOrTarget != 0 ? target : mySelf;
    // Without a usable source the whole shield is 0, the fixed part included.
    if (!source || source->IsNull()) return 0.0f;
    float amount = p.mFixedShieldValue;
    if (p.mRatio <= 0.0f) return amount;
    // 0 reads the attribute from the initial data, 1 reads its present value; any other number
    // adds nothing. With a fixed value of 100, a ratio of 0.5 and an attribute of 400 the shield
    // is 100 + 400 x 0.5 = 300.
    if (p.mUserSource == 0) {
        auto it = source->DictAttrsInitData().find(p.mUserAttrStr);
        if (it != source->DictAttrsInitData().end()) amount += it->second * p.mRatio;
    } else if (p.mUserSource == 1) {
        float current = 0.0f;
        // The present hit points come from the unit itself, not from its attribute table.
        if (p.mUserAttrStr == AttrEnum::hpBase)
            current = source->Hp();
        else
            source->DictAttrsData().TryGetValue(p.mUserAttrStr, current);
        amount += current * p.mRatio;
    }
    return amount;
}

void ShieldBase::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(ShieldBase, OnApplyBuff, skillId);
    const auto p = GetBuffParams<Parse>();
    if (!p) return;
    // The caster is held as an ICaster and may be no character. The result is then null, and
    // GetShieldValue returns 0 for a shield that draws on the caster.
    auto* caster = CachedCast<ICharacter>(mBuffCaster());
    LoopSteps steps;
    steps.registerTaskLog = false;
    ApplyToTargets(
        skillId, BuffTypeEnum::Invincible,  // not registered: no kind of its own
        [&](const LoopTarget& t) {
            // The amount is worked out anew for each target, because the source may be the target
            // itself.
            t.manager.ShieldBase(skillId, GetBuffId(), buffRecoverTime(), p->_useBuffIds, p->mShieldIndex,
                                 GetShieldValue(caster, &t.unit, *p), mEffectId(), p->_overEffectId);
        },
        steps);
}

void Shield::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(Shield, OnApplyBuff, skillId);
    const auto p = GetBuffParams<Parse>();
    if (!p) return;
    LoopSteps steps;
    steps.registerTaskLog = false;
    ApplyToTargets(
        skillId, BuffTypeEnum::Invincible,
        [&](const LoopTarget& t) {
            t.manager.Invincible(GetBuffId(), buffRecoverTime(), mEffectId(), p->reductionFactor,
                                 p->effectInvincible, p->SkillTypes);
        },
        steps);
}

// ---- immunities

void Immune::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(Immune, OnApplyBuff, skillId);
    // The parameters stay alive in this local for the whole loop; the lambda below only refers to
    // them.
    const auto p = GetBuffParams<Parse>();
    if (!p) return;
    LoopSteps steps;
    steps.registerTaskLog = false;
    ApplyToTargets(
        skillId, BuffTypeEnum::Immune,
        [&](const LoopTarget& t) {
            t.manager.Immune(skillId, GetBuffId(), buffRecoverTime(), mEffectId(), p->buffImmun,
                             p->useBuffIds, p->effects, p->maxCount);
        },
        steps);
}

void ImmuneAssignIdBuff::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(ImmuneAssignIdBuff, OnApplyBuff, skillId);
    const auto p = GetBuffParams<Parse>();
    if (!p) return;
    LoopSteps steps;
    steps.registerTaskLog = false;
    steps.toleranceNotice = false;
    ApplyToTargets(
        skillId, BuffTypeEnum::ImmuneAssignIdBuff,
        [&](const LoopTarget& t) {
            t.manager.ImmuneAssignIdBuff(GetBuffId(), buffRecoverTime(), mEffectId(), p->buffImmun,
                                         p->buffImmuneEffectId);
        },
        steps);
}

void ImmuneDamage::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(ImmuneDamage, OnApplyBuff, skillId);
    const auto p = GetBuffParams<Parse>();
    if (!p) return;
    LoopSteps steps;
    steps.registerTaskLog = false;
    ApplyToTargets(
        skillId, BuffTypeEnum::ImmuneDamage,
        [&](const LoopTarget& t) {
            t.manager.ImmuneDamage(GetBuffId(), buffRecoverTime(), mEffectId(), p->immuneDamageFactor,
                                   p->immuneDamageFactor, p->immuneDamageEffectIds);
        },
        steps);
}

void HpChangeImmune::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(HpChangeImmune, OnApplyBuff, skillId);
    const auto p = GetBuffParams<Parse>();
    // With neither a fixed value nor a ratio above 0 there is no floor to set, so no unit is
    // touched.
    if (!p || IsInert() || (p->_hpValue <= 0.0f && p->_hpRatioValue <= 0.0f)) return;
    // Every target with a manager: no probability test.
    const Units targets = buffTargets();
    for (ICharacter* unit : targets) {
        BuffManager* manager = unit ? unit->MBuffManager() : nullptr;
        if (!manager) continue;
        const float byRatio = p->_hpRatioValue * unit->MaxHp();
        // Takes the larger of the two floors, per unit. With a value of 500 and a ratio of 0.3, a
        // unit of 1000 maximum hit points gets 500 (the ratio gives 300) and one of 2000 gets 600.
        const float lock = p->_hpValue <= 0.0f || p->_hpValue < byRatio ? byRatio : p->_hpValue;
        manager->HpChangeImmune(GetBuffId(), buffRecoverTime(), mEffectId(), lock);
        // This class does not go through ApplyToTargets, so it sends the tolerance notice itself,
        // after the floor is set.
        if (::SkillReleaser* releaser = unit->SkillReleaser())
            releaser->NotifyToleranceBuff(skillId, GetBuffId(), mBuffCaster());
    }
}

// ---- stacks

void Superposition::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(Superposition, OnApplyBuff, skillId);
    const auto p = GetBuffParams<Parse>();
    if (!p) return;
    // The owner is looked up once and handed to every target's stack, whichever unit carries it.
    ICharacter* owner = GetOwnerCharacter();
    LoopSteps steps;
    steps.registerTaskLog = false;
    steps.toleranceNotice = false;
    ApplyToTargets(
        skillId, BuffTypeEnum::Superposition,
        [&](const LoopTarget& t) {
            t.manager.Superposition(GetBuffId(), skillId, p->_useBuffIds, p->mMaxSuperpositionCount, owner,
                                    buffRecoverTime(), p->_effectids);
        },
        steps);
}
