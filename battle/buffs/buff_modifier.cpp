/*
 * Turns buff table rows into parameters and hands them to the units the buff lands on. Each Init
 * reads Attr cells into a Parse record; OnApplyBuff later fetches that record, gives up when there
 * is none, and calls the BuffManager method of the same name on the targets. BloodSucking walks
 * its targets itself, while the other classes leave that to ApplyToTargets with switches set in
 * LoopSteps. The values on the units and their undoing are the manager's work.
 */
#include "battle/buffs/buff_modifier.h"

#include <stdexcept>
#include <string>

#include "battle/buffs/buff_manager.h"
#include "battle/buffs/buff_value_cells.h"
#include "battle/buffs/buffs_detail.h"
#include "battle/skills/skill_releaser.h"
#include "battle/units/i_character.h"
#include "config/generated/records/buff.h"
#include "config/records/battle/cell_text.h"
#include "foundation/base/text_parse.h"
#include "foundation/patch/patch_hook.h"

namespace {

using buffs_detail::NotifyFrom;

}  // namespace

// ---- parse records

void DamageAdd::Parse::Init(const ::buff& row) {
    for (std::string_view piece : BuffCells::Pieces(row.Attr1, '|')) {
        const std::optional<BuffTypeEnum> kind = BattleCells::EnumByValue<BuffTypeEnum>(piece);
        // One unknown piece rejects the row; skipping it would shift the later kinds against their
        // factors.
        if (!kind) throw std::invalid_argument("\"" + std::string(piece) + "\" is no buff kind value");
        buffDamageAdd.push_back(*kind);
    }
    // Factors are matched to kinds by position, so the kinds must be read first. With three kinds,
    // a single factor 0.2 becomes 0.2, 0.2, 0.2; four factors lose the last; two factors throw.
    const std::vector<float> factors = BuffCells::Floats(row.Attr2);
    if (factors.size() == 1) {
        buffDamageFactors.assign(buffDamageAdd.size(), factors[0]);
    } else if (factors.size() >= buffDamageAdd.size()) {
        buffDamageFactors.assign(factors.begin(),
                                 factors.begin() + static_cast<std::ptrdiff_t>(buffDamageAdd.size()));
    } else {
        throw std::invalid_argument("Attr2 has fewer factors than Attr1 has kinds");
    }
}

void ExtraDamge::Parse::Init(const ::buff& row) {
    extraRatio = Rw::Tool::ParseSingle(row.Attr1);
    extraDamge = Rw::Tool::ParseSingle(row.Attr2);
    // With 0 as the fallback, overlay is on only when Attr3 gives a number above 0. When it is
    // off, the handler replaces the unit's values instead of adding to them.
    overlay = BuffCells::IntOr(row.Attr3, 0) > 0;
}

void BloodSucking::Parse::Init(const ::buff& row) {
    bloodSuckingFactor = Rw::Tool::ParseSingle(row.Attr1);
    bloodSuckingValue = Rw::Tool::ParseSingle(row.Attr2);
    // One id, although the name is plural; the same holds for Thorns.
    bloodSuckingActionEffectIds = Rw::Tool::ParseInt32(row.Attr3);
    attackOrHit = Rw::Tool::ParseInt32(row.Attr4) > 0;
}

void Thorns::Parse::Init(const ::buff& row) {
    thornsFactor = Rw::Tool::ParseSingle(row.Attr1);
    thornsValue = Rw::Tool::ParseSingle(row.Attr2);
    thornsActionEffectIds = Rw::Tool::ParseInt32(row.Attr3);
}

void PlayerHit::Parse::Init(const ::buff& row) {
    for (std::int32_t kind : BuffCells::Ints(row.Attr1))
        _skillTypes.push_back(static_cast<SkillTypeEnum>(kind));
    _buffs = BuffCells::Ints(row.Attr2);
    // The handler receives these as _targets and enters them in the unit's TriggerBuffByTargets
    // map.
    _heroIds = BuffCells::Ints(row.Attr3);
}

// ---- effect classes

void DamageAdd::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(DamageAdd, OnApplyBuff, skillId);
    const auto p = GetBuffParams<Parse>();
    if (!p) return;
    LoopSteps steps;
    steps.registerTaskLog = false;
    steps.toleranceNotice = false;
    ApplyToTargets(
        skillId, BuffTypeEnum::DamageAdd,
        [&](const LoopTarget& t) {
            // The handler takes both lists by value, so each target gets its own copies and the
            // handler's moves leave the parsed record whole.
            t.manager.DamageAdd(GetBuffId(), buffRecoverTime(), mEffectId(), p->buffDamageAdd,
                                p->buffDamageFactors, t.toughness);
        },
        steps);
}

void ExtraDamge::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(ExtraDamge, OnApplyBuff, skillId);
    const auto p = GetBuffParams<Parse>();
    if (!p) return;
    ICharacter* owner = GetOwnerCharacter();
    LoopSteps steps;
    steps.toleranceNotice = false;
    ApplyToTargets(
        skillId, BuffTypeEnum::ExtraDamge,
        [&](const LoopTarget& t) {
            t.manager.ExtraDamge(GetBuffId(), buffRecoverTime(), mEffectId(), p->extraRatio, p->extraDamge,
                                 p->overlay, t.toughness);
            // The loop's toleranceNotice is off for this buff; NotifyFrom runs here instead, after
            // the handler, with the owner read once before the loop.
            NotifyFrom(t.unit, skillId, GetBuffId(), owner);
        },
        steps);
}

void BloodSucking::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(BloodSucking, OnApplyBuff, skillId);
    const auto p = GetBuffParams<Parse>();
    // This method does not go through ApplyToTargets, so it makes the inert test here and the null
    // tests in its own loop.
    if (!p || IsInert()) return;
    // Every target with a manager: no probability test.
    const Units targets = buffTargets();
    for (ICharacter* unit : targets)
        if (BuffManager* manager = unit ? unit->MBuffManager() : nullptr)
            manager->BloodSucking(GetBuffId(), buffRecoverTime(), mEffectId(), p->bloodSuckingFactor,
                                  p->bloodSuckingValue, p->bloodSuckingActionEffectIds, p->attackOrHit);
}

void Thorns::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(Thorns, OnApplyBuff, skillId);
    const auto p = GetBuffParams<Parse>();
    if (!p) return;
    LoopSteps steps;
    steps.registerTaskLog = false;
    ApplyToTargets(
        skillId, BuffTypeEnum::Thorns,
        [&](const LoopTarget& t) {
            // skillId goes along because the handler stores it on the unit with SetThornsSkillId.
            t.manager.Thorns(GetBuffId(), buffRecoverTime(), mEffectId(), p->thornsFactor, p->thornsValue,
                             p->thornsActionEffectIds, skillId);
        },
        steps);
}

void PlayerHit::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(PlayerHit, OnApplyBuff, skillId);
    const auto p = GetBuffParams<Parse>();
    if (!p) return;
    LoopSteps steps;
    steps.registerTaskLog = false;
    steps.toleranceNotice = false;
    ApplyToTargets(
        skillId, BuffTypeEnum::PlayerHit,
        [&](const LoopTarget& t) {
            t.manager.PlayerHit(GetBuffId(), buffRecoverTime(), mEffectId(), p->_skillTypes, p->_buffs,
                                p->_heroIds);
        },
        steps);
}
