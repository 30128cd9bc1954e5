/*
 * Turns attribute, speed, weakness and damage-percent rows into calls on each target's
 * BuffManager. For most classes the row's text cells are read into a Parse record, which
 * GetBuffParams hands to OnApplyBuff; a cell that throws leaves the record null and the buff
 * without effect. OnApplyBuff works out what the targets have in common, then ApplyToTargets runs
 * its handler for each target that passes the loop's tests. DamagePercentAttribs has no record and
 * reads its one cell at each application.
 */
#include "battle/buffs/buff_attr.h"

#include <stdexcept>
#include <string>

#include "battle/buffs/buff_manager.h"
#include "battle/buffs/buff_value_cells.h"
#include "battle/buffs/buffs_detail.h"
#include "battle/flow/game_ctrl.h"
#include "battle/skills/skill_releaser.h"
#include "battle/units/i_character.h"
#include "config/generated/records/buff.h"
#include "config/records/battle/cell_text.h"
#include "foundation/base/text_parse.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "util/observer_dictionary.h"

namespace {

constexpr const char* kMissingAttr = "ChgAttribs 三号参数配置错误，属性不存在";
constexpr const char* kBadFields = "ChgAttribs 三号参数配置错误，|分隔符分割参数数目不对";

void DebugWarning(const char* text) {
    if (GameCtrl::LogDebug) engine::Debug::LogWarning(text);
}

// Attr2 names a SpecValueType by its decimal value; any other text fails the row.
SpecValueType SpecOf(const std::string& text) {
    if (text == "0") return SpecValueType::Value;
    if (text == "1") return SpecValueType::Prop;
    // GetBuffParams catches this, so a row with other text applies nothing instead of falling back
    // to a plain amount.
    throw std::invalid_argument("Attr2 \"" + text + "\" is neither 0 nor 1");
}

// The amount of an Attr3 with "|": factor x the source's attribute (0 when the source lacks it).
float SourceAmount(float factor, float present, bool found) {
    if (!found) {
        DebugWarning(kMissingAttr);
        return 0.0f;
    }
    // A factor of 0.5 on an attribute of 200 gives 100.
    return factor * present;
}

// Reads the current attributes; for a unit this is the table RefreshAttr writes, so running
// attribute buffs count. A missing attribute gives 0 with found false.
float CurrentOf(ICaster& source, AttrEnum attr, bool& found) {
    float v = 0.0f;
    found = source.DictAttrsData().TryGetValue(attr, v);
    return v;
}

// Reads the initial attributes, which RefreshAttr takes as its base and does not write, so
// attribute buffs on the source leave this amount unchanged.
float InitialOf(ICharacter& source, AttrEnum attr, bool& found) {
    auto it = source.DictAttrsInitData().find(attr);
    found = it != source.DictAttrsInitData().end();
    return found ? it->second : 0.0f;
}

using buffs_detail::NotifyFrom;

// The unit behind the caster: its owner's releaser's unit (none when any is missing).
ICharacter* ReleaserUnit(ICaster* caster) {
    ICharacter* owner = caster ? caster->Owner() : nullptr;
    ::SkillReleaser* releaser = owner ? owner->SkillReleaser() : nullptr;
    return releaser ? releaser->character : nullptr;
}

// Derives from Buff only to reach LoopSteps, which is protected there. The steps it makes leave
// out the tolerance notice; the argument keeps or drops the task-log registration.
struct Steps : Buff {
    static LoopSteps Of(bool taskLog) {
        LoopSteps steps;
        steps.registerTaskLog = taskLog;
        steps.toleranceNotice = false;
        return steps;
    }
};

}  // namespace

// ---- parse records

void ChgAttribs::Parse::Init(const ::buff& row) {
    attrName = BuffCells::Attr(row.Attr1);
    mSpecValueType = SpecOf(row.Attr2);
    // A bar makes Attr3 a share of an attribute instead of a plain amount. Its three fields are
    // the source, the attribute and the factor: source 1 and factor 0.5, with the caster's
    // attribute at 200, give 100.
    attr3_tag = row.Attr3.find('|') != std::string::npos;
    if (!attr3_tag) {
        value = Rw::Tool::ParseSingle(row.Attr3);
    } else {
        const auto parts = BuffCells::Pieces(row.Attr3, '|');
        if (parts.size() != 3) {
            // The record stays usable: the buff is still applied, with an amount of 0, and
            // OnApplyBuff gives the warning.
            attr3_bad = true;
        } else {
            valueFromType = Rw::Tool::ParseInt32(parts[0]);
            attrNameBase = BuffCells::Attr(parts[1]);
            factor = Rw::Tool::ParseSingle(parts[2]);
        }
    }
    p4 = BuffCells::IntOr(row.Attr4, 1);
}

void ChgNudityAttribs::Parse::Init(const ::buff& row) {
    attrName = BuffCells::Attr(row.Attr1);
    mSpecValueType = SpecOf(row.Attr2);
    const bool bar = row.Attr3.find('|') != std::string::npos;
    if (!bar) {
        value = Rw::Tool::ParseSingle(row.Attr3);
    } else {
        const auto parts = BuffCells::Pieces(row.Attr3, '|');
        // Unlike attr3_tag in ChgAttribs, tag_3 is set only when the three fields are there. A bar
        // with two or four fields leaves value at 0, and OnApplyBuff applies that 0 as a plain
        // amount.
        tag_3 = parts.size() == 3;
        attr3_bad = !tag_3;
        if (tag_3) {
            valueFromType = Rw::Tool::ParseInt32(parts[0]);
            attrNameBase = BuffCells::Attr(parts[1]);
            factor = Rw::Tool::ParseSingle(parts[2]);
        }
    }
    superpositionTimes = BuffCells::IntOr(row.Attr4, 1);
}

void AttSpeed::Parse::Init(const ::buff& row) {
    attSpeedFactorFloat = Rw::Tool::ParseSingle(row.Attr1);
    maxSuperpositionCountInt = BuffCells::IntOr(row.Attr2, 1);
}

void Weakness::Parse::Init(const ::buff& row) {
    _ratio = Rw::Tool::ParseSingle(row.Attr1);
}

// ---- effect classes

void ChgAttribs::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(ChgAttribs, OnApplyBuff, skillId);
    const auto p = GetBuffParams<Parse>();
    if (!p) return;
    if (p->attr3_bad) DebugWarning(kBadFields);
    float amount = p->attr3_tag ? 0.0f : p->value;
    // Source 1 is the caster, read once below; any other number means each target's own attribute,
    // read on its turn in the loop.
    const bool perTarget = p->attr3_tag && !p->attr3_bad && p->valueFromType != 1;
    // Read before the loop, so the targets share one amount even when the caster is among them and
    // its attribute changes on the way. Without a caster the amount is 0.
    if (p->attr3_tag && !p->attr3_bad && p->valueFromType == 1) {
        bool found = false;
        ICaster* caster = mBuffCaster();
        const float present = caster ? CurrentOf(*caster, p->attrNameBase, found) : 0.0f;
        amount = SourceAmount(p->factor, present, found);
    }
    ICharacter* owner = GetOwnerCharacter();
    const bool ttt = mBuffData() && mBuffData()->tttignore != 0;
    ApplyToTargets(
        skillId, BuffTypeEnum::ChgAttribs,
        [&](const LoopTarget& t) {
            float v = amount;
            if (perTarget) {
                bool found = false;
                const float present = CurrentOf(t.unit, p->attrNameBase, found);
                v = SourceAmount(p->factor, present, found);
            }
            // When the unit already has a record for this buff id, the manager does not use v: the
            // record is superposed instead.
            t.manager.ChgAttribs(GetBuffId(), buffRecoverTime(), mEffectId(), p->attrName, p->mSpecValueType,
                                 v, p->p4, ttt, t.toughness);
            NotifyFrom(t.unit, skillId, GetBuffId(), owner);
        },
        Steps::Of(true));
}

// Differs from ChgAttribs in taking shares of initial attributes, and in reading source 1 from the
// releaser's unit instead of the caster itself. Its records go into the same manager table under
// the same type, but without the task log and NotifyFrom.
void ChgNudityAttribs::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(ChgNudityAttribs, OnApplyBuff, skillId);
    const auto p = GetBuffParams<Parse>();
    ICharacter* source = ReleaserUnit(mBuffCaster());
    // The releaser's unit is required even when the amount is plain or comes from the targets:
    // without it nothing is applied.
    if (!p || !source) return;
    if (p->attr3_bad) DebugWarning(kBadFields);
    float amount = p->tag_3 ? 0.0f : p->value;
    if (p->tag_3 && p->valueFromType == 1) {
        bool found = false;
        const float present = InitialOf(*source, p->attrNameBase, found);
        amount = SourceAmount(p->factor, present, found);
    }
    const bool ttt = mBuffData() && mBuffData()->tttignore != 0;
    ApplyToTargets(
        skillId, BuffTypeEnum::ChgAttribs,
        [&](const LoopTarget& t) {
            float v = amount;
            if (p->tag_3 && p->valueFromType != 1) {
                bool found = false;
                const float present = InitialOf(t.unit, p->attrNameBase, found);
                v = SourceAmount(p->factor, present, found);
            }
            t.manager.ChgAttribs(GetBuffId(), buffRecoverTime(), mEffectId(), p->attrName, p->mSpecValueType,
                                 v, p->superpositionTimes, ttt, t.toughness);
        },
        Steps::Of(false));
}

void AttSpeed::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(AttSpeed, OnApplyBuff, skillId);
    const auto p = GetBuffParams<Parse>();
    if (!p) return;
    ICharacter* owner = GetOwnerCharacter();
    ApplyToTargets(
        skillId, BuffTypeEnum::AttSpeed,
        [&](const LoopTarget& t) {
            // The factor and the limit go on as parsed. Stacking is left to the manager, whose
            // records for the buff id take a repeat as a superposition.
            t.manager.AttSpeed(GetBuffId(), buffRecoverTime(), mEffectId(), p->attSpeedFactorFloat,
                               p->maxSuperpositionCountInt, t.toughness);
            NotifyFrom(t.unit, skillId, GetBuffId(), owner);
        },
        Steps::Of(true));
}

void Weakness::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(Weakness, OnApplyBuff, skillId);
    const auto p = GetBuffParams<Parse>();
    if (!p) return;
    // The tolerance notice stays on, as it is by default in LoopSteps; the other classes here turn
    // it off.
    LoopSteps steps;
    steps.registerTaskLog = false;
    ApplyToTargets(
        skillId, BuffTypeEnum::Weakness,
        [&](const LoopTarget& t) {
            t.manager.Weakness(GetBuffId(), buffRecoverTime(), mEffectId(), p->_ratio, t.toughness);
        },
        steps);
}

void DamagePercentAttribs::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(DamagePercentAttribs, OnApplyBuff, skillId);
    // The row is tested before Attr1 is read from it. The releaser's unit only has to exist; none
    // of its attributes enter the factor.
    if (!mBuffData() || !ReleaserUnit(mBuffCaster())) return;
    const std::optional<float> factor = BattleCells::Float(mBuffData()->Attr1);
    // When Attr1 yields no number nothing is applied; a factor of 0 is a value and does go on to
    // the targets.
    if (!factor) return;
    LoopSteps steps;
    steps.registerTaskLog = false;
    steps.toleranceNotice = false;
    ApplyToTargets(
        skillId, BuffTypeEnum::DamagePercentAttribs,
        [&](const LoopTarget& t) {
            t.manager.DamagePercentAttribs(GetBuffId(), buffRecoverTime(), mEffectId(), *factor, t.toughness);
        },
        steps);
}
