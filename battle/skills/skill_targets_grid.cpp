// The grid path of the cast-target search: which grid finder each target rule asks, with which
// filters, reach and flags, and the two multi-target rules that keep their lists on the skill.

#include <algorithm>
#include <cmath>

#include "battle/flow/fight_team.h"
#include "battle/flow/game_ctrl.h"
#include "battle/skills/skill.h"
#include "battle/targeting/faster_find_target_mgr.h"
#include "battle/units/i_character.h"
#include "config/records/battle/cell_text.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/transform.h"

namespace {

// Turns the skill's target rule into one call on the grid finders and returns the unit to cast at.
// FindGridCastTarget is the entry and checks the caster once; the two multi-target functions it
// calls rely on that check. Those two also keep the whole list they found on the skill, with the
// returned unit normally at its front, and fall back to the scan-path nearest search when the grid
// gives no usable front unit.
constexpr float kWholeField = 999999.0f;
constexpr float kAnyHeight = 10000.0f;
// Handed to both density finders in addition to the skill's own Range.
constexpr float kDensityReleaseRange = 10.0f;

// The view borrows the stored string and is good only while that string stays unchanged. Missing
// text and empty text look the same to the caller.
std::string_view TextOf(const std::optional<std::string>& text) {
    return text ? std::string_view(*text) : std::string_view();
}

}  // namespace

// Unlike the scan path, nothing is removed beforehand: the previous target and the permission to
// choose it again are passed along with each finder call. A rule not listed here, or a skill
// without a caster, gives null.
ICharacter* Skill::FindGridCastTarget(float height) {
    RW_PATCH(Skill, FindGridCastTarget, height);
    using Rule = SkillTargetSelecteRule;
    using F = FasterFindTargetMgr;
    const FindTargetRangeType& first = GetSkillFindFirstTargetRangeType();
    const FindTargetRangeType& fallback = GetSkillFindTargetRangeType();
    ICharacter* self = characterScript;
    if (!self) return nullptr;
    const std::int32_t slot = self->Fastslotid();
    ICharacter* last = lastCastTarget.Get();
    const bool again = canChoseLastTarget;
    const std::string_view p1 = TextOf(mSpecialValueStr);
    switch (mSkillTargetSelecteRule) {
        case Rule::CurTarget:
        case Rule::RangeTargetFirst:
            // The nearest-unit cases differ only in their flags: the one just before Range asks
            // for heroes first, and the two after height ask for special units and for the
            // sideways reach. Only the last two kinds pass the rule's text.
            return F::FindMinDistanceTarget(first, fallback, self, slot, last, again, true, false, Range,
                                            height, false, false, {});
        case Rule::HpDamageMax:
            return F::FindMaxDamageTarget(first, fallback, self, slot, last, again, Range, true, height);
        case Rule::HpLeftMin:
            return F::FindMinHpTarget(first, fallback, self, slot, last, again, Range, true, height);
        case Rule::Random:
            return F::FindRandomTarget(first, fallback, self, slot, last, again, Range, true, height);
        case Rule::DistanceMax: {
            // The reach from the text is a preference, not a limit. If the text is no number, or
            // nobody is found within that reach and height, the search is repeated over the whole
            // field at any height.
            if (const std::optional<float> reach = mSpecialValueStr ? BattleCells::Float(p1) : std::nullopt)
                if (ICharacter* found = F::FindMaxDistanceTarget(first, fallback, self, slot, last, again,
                                                                 *reach, true, height))
                    return found;
            return F::FindMaxDistanceTarget(first, fallback, self, slot, last, again, kWholeField, true,
                                            kAnyHeight);
        }
        case Rule::AroundBack:
            // The same finder as DistanceMax, but tried once and held to the skill's Range and
            // height.
            return F::FindMaxDistanceTarget(first, fallback, self, slot, last, again, Range, true, height);
        case Rule::SpecialFirst:
            return F::FindMinDistanceTarget(first, fallback, self, slot, last, again, true, false, Range,
                                            height, true, false, p1);
        case Rule::HeroFirst:
            return F::FindMinDistanceTarget(first, fallback, self, slot, last, again, true, true, Range,
                                            height, false, false, {});
        case Rule::ZValueMax:
            return F::FindMaxZValueTarget(first, fallback, self, slot, last, again, Range, true, height);
        case Rule::XzWeightValueMin:
            return F::FindMinXZValueWeightTarget(first, fallback, self, slot, last, again, Range, p1, true,
                                                 height);
        case Rule::XRangeFirst:
            return F::FindMinDistanceTarget(first, fallback, self, slot, last, again, true, false, Range,
                                            height, false, true, p1);
        case Rule::DiscreteMulti:
            return FindDiscreteMultiTarget(height);
        case Rule::Attribute:
            // This rule and Buff have finders of their own that read the text, while the scan path
            // answers both with its nearest-unit search.
            return F::FindAttributeTarget(first, fallback, self, slot, last, again, Range, p1, true, height);
        case Rule::Buff:
            return F::FindBuffIdOrBuffTypeTarget(first, fallback, self, slot, last, again, Range, p1, true,
                                                 height);
        case Rule::WuZeTian:
        case Rule::QinShiHuang:
            // The given height is not passed on here, nor in the XiongMao search.
            return F::FindMaxDensityTargetSpecialHeros(first, fallback, self, slot, last, again, Range,
                                                       kDensityReleaseRange, true, 1);
        case Rule::XiongMao:
            return FindXiongMaoTargets();
        default:
            return nullptr;
    }
}

// Fills mTempFindTargetByIntervalSkill with up to `count` units asked of the finder and returns
// the first. The count comes from the first text and is lowered by the second; text that is no
// number counts as 0.
ICharacter* Skill::FindDiscreteMultiTarget(float height) {
    RW_PATCH(Skill, FindDiscreteMultiTarget, height);
    ICharacter* self = characterScript;
    std::int32_t count = BattleCells::Int32(TextOf(mSpecialValueStr)).value_or(0);
    const std::int32_t perTarget = BattleCells::Int32(TextOf(mSpecialValueStr1)).value_or(0);
    // A value of 0 or less skips the cap and with it the division below.
    if (perTarget > 0) {
        // The opposing side's spawn points: the enemies' for the player's side, the player's otherwise.
        engine::Transform* spawn = nullptr;
        if (self->BHero()) {
            if (GameCtrl* ctrl = GameCtrl::Instance()) spawn = ctrl->enemySpawn.Get();
        } else if (FightTeam* team = FightTeam::Instance()) {
            spawn = team->playerSpawn.Get();
        }
        const std::int32_t points = spawn ? spawn->ChildCount() : 0;
        // The division rounds up, so a last group that is not full still earns a target: 7 points
        // at 3 per target give (7 + 2) / 3 = 3, and a count of 5 drops to 3. Without spawn points
        // the count stays as written.
        if (points > 0) count = std::min(count, (points + perTarget - 1) / perTarget);
    }
    // Emptied before the search, so a search that returns nothing cannot leave the units of the
    // previous cast behind.
    mTempFindTargetByIntervalSkill.clear();
    if (std::optional<Units> found = FasterFindTargetMgr::FindDiscreteMultiTarget(
            GetSkillFindFirstTargetRangeType(), GetSkillFindTargetRangeType(), self, self->Fastslotid(),
            lastCastTarget.Get(), canChoseLastTarget, Range, count, true, height))
        mTempFindTargetByIntervalSkill = std::move(*found);
    if (!mTempFindTargetByIntervalSkill.empty() && mTempFindTargetByIntervalSkill.front())
        return mTempFindTargetByIntervalSkill.front();
    // The fallback runs over the scan-path list, which the grid path leaves empty.
    ICharacter* nearest = FindMinDistanceTarget(targets, false, false, true, mSpecialValueStr);
    // The fallback unit is filed as well, so the list and the returned target agree.
    if (nearest) mTempFindTargetByIntervalSkill.push_back(nearest);
    return nearest;
}

// Works like FindDiscreteMultiTarget but keeps its units in mFindTargetXiongMaoLst and sets no
// count. The density finder supplies the list, and its first unit becomes the cast target.
ICharacter* Skill::FindXiongMaoTargets() {
    RW_PATCH(Skill, FindXiongMaoTargets);
    ICharacter* self = characterScript;
    mFindTargetXiongMaoLst.clear();
    if (std::optional<Units> found = FasterFindTargetMgr::FindMaxDensityTargetXiongMao(
            GetSkillFindFirstTargetRangeType(), GetSkillFindTargetRangeType(), self, self->Fastslotid(),
            lastCastTarget.Get(), canChoseLastTarget, Range, kDensityReleaseRange, true))
        mFindTargetXiongMaoLst = std::move(*found);
    if (!mFindTargetXiongMaoLst.empty() && mFindTargetXiongMaoLst.front())
        return mFindTargetXiongMaoLst.front();
    ICharacter* nearest = FindMinDistanceTarget(targets, false, false, false, std::nullopt);
    if (nearest) mFindTargetXiongMaoLst.push_back(nearest);
    return nearest;
}
