// Skill set-up: the row of the level, the exclusive-equipment and rune-word amendments (applied to
// a private copy, never to the table's row), and the targeting data parsed from the row in use.
// A malformed row is reported once and leaves the skill inert instead of stopping the battle.

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "battle/flow/fight_team.h"
#include "battle/skills/skill.h"
#include "battle/skills/skill_releaser.h"
#include "battle/targeting/fast_find_target_mgr_extend.h"
#include "battle/units/i_character.h"
#include "config/data_manager.h"
#include "config/generated/records/skill.h"
#include "config/records/battle/cell_text.h"
#include "config/records/battle/skill_amendment.h"
#include "config/records/battle/skill_cells.h"
#include "foundation/patch/patch_hook.h"
#include "platform/physics/nav_mesh_agent.h"
#include "util/p.h"

namespace {

// Table rows already reported malformed, by row identity: each is reported once.
std::set<std::uint64_t>& ReportedRows() {
    // Lives as long as the program, and nothing here takes a key out again, so a row marked once
    // leaves its skills inert in later battles too.
    static std::set<std::uint64_t> rows;
    return rows;
}

// Deep copies, so the receiving row owns its entries and shares none with the source. A null entry
// is appended as null, which keeps the count and order of the source.
template <class T>
void AppendCopies(std::vector<std::unique_ptr<T>>& to, const std::vector<std::unique_ptr<T>>& from) {
    for (const auto& e : from)
        to.push_back(e ? e->template DepthCloneAs<T>() : nullptr);
}

// The rules that read their first parameter as a number, and whether it must be given.
bool NeedsNumber(SkillTargetSelecteRule rule, bool given) {
    // DistanceMax may leave its parameter empty and is checked only when one is written. The first
    // three rules fail the row even when the parameter is absent.
    switch (rule) {
        case SkillTargetSelecteRule::XzWeightValueMin:
        case SkillTargetSelecteRule::XRangeFirst:
        case SkillTargetSelecteRule::DiscreteMulti:
            return true;
        case SkillTargetSelecteRule::DistanceMax:
            return given;
        default:
            return false;
    }
}

}  // namespace

// The caster is stored before ReSetSkillLv because the level cap and both amendments read
// characterScript. Range is valid only after that call has parsed the row, so the unit's distances
// come last and are left alone for an inert skill.
void Skill::Init(ICharacter* skillCaster, std::int32_t mSkillId, std::int32_t mLevel,
                 FinishedCallback finished) {
    RW_PATCH(Skill, Init, skillCaster, mSkillId, mLevel, finished);
    OnSkillFinished = std::move(finished);
    objCast = skillCaster;
    characterScript = skillCaster;
    skillId = mSkillId;
    ReSetSkillLv(mLevel);
    if (mInert || !characterScript) return;
    // The stopping distance is only ever lowered here: with an agent at 5, a Range of 3 sets 3,
    // while a Range of 8 changes nothing. A unit set up with several skills thus ends at the
    // shortest reach among them.
    if (engine::NavMeshAgent* agent = characterScript->Agent())
        if (agent->StoppingDistance() > Range) characterScript->SetStopDistance(Range);
    if (GetSkillType() == SkillTypeEnum::NomalAttack) characterScript->SetCurNomalAttackRange(Range);
}

// Turns a level into a row id and reloads everything that depends on the row. Any private copy
// made for the former level is dropped on the way, including rows extended by RefreshSkillEvent or
// set by UseBattleRow.
void Skill::ReSetSkillLv(std::int32_t lv) {
    RW_PATCH(Skill, ReSetSkillLv, lv);
    // Levels run from 1 to the releaser's highest; below 1 would load another skill's row, and a
    // level past the last id would overflow.
    if (lv < 1) {
        P::LogError("skill " + std::to_string(skillId) + ": level " + std::to_string(lv) +
                    " is below 1; level 1 is used");
        lv = 1;
    }
    // Computed in 64 bits so that neither the cap nor the id can wrap. Without a releaser only the
    // id range limits the level.
    std::int64_t highest = std::numeric_limits<std::int32_t>::max();
    if (characterScript)
        if (::SkillReleaser* releaser = characterScript->SkillReleaser())
            highest = std::max(releaser->GetMexSkillLevel(), 1);
    // The last level whose id still fits: for skillId 2147483640 the cap is 2147483647 -
    // 2147483640 + 1 = 8, and level 8 gives exactly 2147483647.
    if (skillId > 0)
        highest = std::min<std::int64_t>(
            highest, std::int64_t{std::numeric_limits<std::int32_t>::max()} - skillId + 1);
    lv = static_cast<std::int32_t>(std::min<std::int64_t>(lv, std::max<std::int64_t>(highest, 1)));
    level = lv;
    // Levels occupy consecutive ids starting at the skill's own: skill 1001 at level 1 is row
    // 1001, at level 3 row 1003.
    realSkillId = static_cast<std::int32_t>(std::int64_t{skillId} + lv - 1);
    LoadRow();
    ParseSkillData();
    if (!mInert) BindSkillCastAnimatorEvent();
}

// skillData may point into the copy freed here, so it must be set again before anything reads it.
// The inert mark restarts from mEnergyMissing: a parse failure at one level does not carry over to
// the next, a missing energy does. Equipment amends first and the rune word then amends that
// result, so both can apply together.
void Skill::LoadRow() {
    mSkillDataCopy.reset();
    mInert = mEnergyMissing;
    skillData = DataManager::Instance().GetSkillById(realSkillId);
    isChanting = skillData ? skillData->IsChanting : 0;
    RefershExclusiveEquipSkillData();
    RefreshRuneWordsSkillData();
}

// Frees the previous copy, so a new row has to be fully built from skillData before it is handed
// in, and no reference into the old copy may be used afterwards.
void Skill::UseRowCopy(std::unique_ptr<::skill> copy) {
    mSkillDataCopy = std::move(copy);
    skillData = mSkillDataCopy.get();
}

void Skill::RefershExclusiveEquipSkillData() {
    RW_PATCH(Skill, RefershExclusiveEquipSkillData);
    // Reset ahead of every early return, so a level without an amendment does not keep the id or
    // damage factor of the level before.
    mExclusiveEquip = -1;
    mExclusiveEquipDamageRectify = 1;
    if (!characterScript || !skillData || characterScript->IsHangUpMode() || !characterScript->BWuJiang())
        return;
    FightTeam* team = FightTeam::Instance();
    if (!team) return;
    try {
        mExclusiveEquip =
            team->GetExclusiveEquip(characterScript->ModelId(), realSkillId, characterScript->BHero());
    } catch (const std::exception& e) {
        // The scripts could not answer: the skill stays as the table has it.
        P::LogException(e);
        mExclusiveEquip = -1;
    }
    // A negative id means no exclusive equipment for this model and row.
    if (mExclusiveEquip < 0) return;
    const exclusive_skill_amendment* amendment =
        DataManager::Instance().GetExclusiveSkillAmendmentConfig(mExclusiveEquip);
    if (!amendment) return;
    BattleRules::AmendedSkill amended = BattleRules::AmendSkill(*skillData, amendment, nullptr);
    if (!amended.copy) return;
    mExclusiveEquipDamageRectify = amended.exclusiveDamageMultiplier;
    UseRowCopy(std::move(amended.copy));
}

void Skill::RefreshRuneWordsSkillData() {
    RW_PATCH(Skill, RefreshRuneWordsSkillData);
    if (!characterScript || !skillData || characterScript->IsHangUpMode() || !characterScript->BWuJiang())
        return;
    FightTeam* team = FightTeam::Instance();
    if (!team) return;
    const runeWords_skill* rune = nullptr;
    try {
        rune = team->GetRuneWordsSkill(characterScript->ModelId(), realSkillId, characterScript->BHero());
    } catch (const std::exception& e) {
        P::LogException(e);
    }
    if (!rune) return;
    // Reads the row in use, which may already be the equipment's copy. The result is a separate
    // object, so replacing that copy afterwards is sound.
    BattleRules::AmendedSkill amended = BattleRules::AmendSkill(*skillData, nullptr, rune);
    if (amended.copy) UseRowCopy(std::move(amended.copy));
}

// Works in two stages: every cell is checked and parsed into locals first, and the fields are
// written only once nothing can fail any more. A malformed row therefore never leaves the skill
// with a mixture of old and new values from its cells.
void Skill::ParseSkillData() {
    RW_PATCH(Skill, ParseSkillData);
    if (!skillData) return KeepDefaultFilters();
    const ::skill& row = *skillData;
    // Reports name the table's row; a row reported once is not parsed (nor reported) again.
    const ::skill* tableRow = DataManager::Instance().GetSkillById(realSkillId);
    // The key comes from the table's row, not from an amended copy, so all units using the row
    // share one mark whatever their equipment.
    const std::uint64_t key = (tableRow ? *tableRow : row).RowUid();
    if (ReportedRows().contains(key)) {
        mInert = true;
        return KeepDefaultFilters();
    }
    // An empty column means the parser has already reported the cell; the row is then only marked
    // and the skill made inert, without a second message.
    auto malformed = [&](std::string_view column, std::string_view text, std::string_view why) {
        if (!column.empty()) BattleCells::CellSource{"skill", row.Id, column}.Report(text, why);
        ReportedRows().insert(key);
        mInert = true;
        KeepDefaultFilters();
    };

    if (row.RepeatAttack.size() < 2) {
        std::string text;
        for (std::int32_t v : row.RepeatAttack)
            text += (text.empty() ? "" : ",") + std::to_string(v);
        return malformed("RepeatAttack", text,
                         "two entries: repeats and whether the last target may be chosen");
    }
    const std::optional<BattleCells::FindTargetCell> findTarget =
        BattleCells::ParseFindTarget(row.FindTarget, {"skill", row.Id, "FindTarget"});
    if (!findTarget) {
        // A rule that is no member was reported by the parser.
        return malformed(row.FindTarget.empty() ? "FindTarget" : "", row.FindTarget,
                         "a target rule is needed");
    }
    // The releaser's parse of the cell, made once per row (it reports a malformed cell itself).
    if (row.PassiveType.empty())
        return malformed("PassiveType", row.PassiveType, "a passive type is needed (0 for none)");
    const std::shared_ptr<PassiveParams> passive = TableSkillPasstiveParseMgr::Get<PassiveParams>(row);
    // The shared parse turns a malformed cell into a neutral rule, so it cannot tell this skill
    // that the cell was bad. The first piece is checked again here to make the skill inert.
    const std::vector<std::string_view> passiveParts = BattleCells::Pieces(row.PassiveType, '|');
    if (passiveParts.empty() || !BattleCells::EnumByValue<PassiveTypeEnum>(passiveParts[0]))
        return malformed(passiveParts.empty() ? "PassiveType" : "", row.PassiveType,
                         "no passive type by value");
    // A cell with a colon is in keyed form: its number check is skipped and the special value
    // strings below stay as they were.
    const bool keyed = row.FindTarget.find(':') != std::string::npos;
    if (!keyed) {
        const bool given = !findTarget->specialValue1.empty();
        if (NeedsNumber(findTarget->rule, given)) {
            const bool whole = findTarget->rule == SkillTargetSelecteRule::DiscreteMulti;
            const bool ok = whole ? BattleCells::Int32(findTarget->specialValue1).has_value()
                                  : BattleCells::Float(findTarget->specialValue1).has_value();
            if (!ok)
                return malformed("FindTarget", row.FindTarget,
                                 whole ? "the rule's first parameter is a whole number"
                                       : "the rule's first parameter is a number");
        }
    }

    // The parsed filters are made in place (a default filter asks the battle for its ignored
    // unit types, only to be overwritten).
    std::optional<FindTargetRangeType> findRange, firstRange, absRange;
    std::optional<FormType> form;  // a default form holds two lists
    CenterPointType center;
    try {
        findRange.emplace(FastFindTargetMgrExtend::ParseFindTargetRangeType(row.FindTargetRange.get()));
        form.emplace(FastFindTargetMgrExtend::ParseFormType(row.Form.get()));
        center = FastFindTargetMgrExtend::ParseCenterPointType(row.CenterPoint.get());
        firstRange.emplace(FastFindTargetMgrExtend::ParseFindTargetRangeType(row.FirstTarget.get()));
        absRange.emplace(FastFindTargetMgrExtend::ParseFindTargetRangeType(row.AbsFindTargetRange.get()));
    } catch (const std::exception& e) {
        return malformed("FindTargetRange", "", e.what());
    }

    Range = row.Range;
    isChanting = row.IsChanting;
    // Both entries exist, as checked at the top. {3, 1} gives three times with the last target
    // allowed; any second entry other than 1 forbids it.
    skillTimes = row.RepeatAttack[0];
    canChoseLastTarget = row.RepeatAttack[1] == 1;
    mSkillFindTargetRangeType = std::move(findRange);
    mSkillFormType = std::move(*form);
    mSkillCenterPointType = center;
    if (!keyed) {
        // An empty first parameter keeps the present string, while the second is overwritten even
        // when empty.
        if (!findTarget->specialValue1.empty()) mSpecialValueStr = findTarget->specialValue1;
        mSpecialValueStr1 = findTarget->specialValue2;
    }
    mSkillFindFirstTargetRangeType = std::move(firstRange);
    mSkillTargetSelecteRule = findTarget->rule;
    isSacrificeSkill = passive->cell.type == PassiveTypeEnum::Sacrifice;
    // Both fields take the same parsed range. The copy must come before the move, which gives up
    // the contents of absRange.
    mSkillAbsFindFirstTargetRangeType = absRange;
    mSkillAbsFindTargetRangeType = std::move(absRange);
}

// Adds to the row in use, so amendments and frames from earlier calls remain: two calls with two
// frames each append four. Binding follows the swap, when skillData is already the extended row.
void Skill::RefreshSkillEvent(const Rows<TDSkillFrameData>* frames) {
    RW_PATCH_OVERLOAD(Skill, RefreshSkillEvent, 0, frames);
    if (!frames || frames->empty() || !skillData) return;
    std::unique_ptr<::skill> copy = skillData->DepthCloneAs<::skill>();
    AppendCopies(copy->projectileTime, *frames);
    UseRowCopy(std::move(copy));
    BindSkillCastAnimatorEvent();
}

void Skill::RefreshSkillEvent(const Rows<TDBuffTime>* buffTimes) {
    RW_PATCH_OVERLOAD(Skill, RefreshSkillEvent, 1, buffTimes);
    if (!buffTimes || buffTimes->empty() || !skillData) return;
    // Cloned from the row in use, so projectile frames added by the other overload are kept.
    std::unique_ptr<::skill> copy = skillData->DepthCloneAs<::skill>();
    AppendCopies(copy->buffTime, *buffTimes);
    UseRowCopy(std::move(copy));
    BindSkillCastAnimatorEvent();
}

// Swaps the row without parsing it: Range, repeats and target filters stay those of the last
// ParseSkillData. Animator events are cleared while the old row still exists, and the clone is
// complete before that row is freed.
void Skill::UseBattleRow(const ::skill& row) {
    RW_PATCH(Skill, UseBattleRow, row);
    CleanAllAnimatorEvent();
    UseRowCopy(row.DepthCloneAs<::skill>());
    BindSkillCastAnimatorEvent();
}
