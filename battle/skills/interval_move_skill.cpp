// The stepping movement: each step turns the caster towards its current target and advances or
// glides onto it for the step's time.
#include <algorithm>

#include "battle/skills/skills_shared_detail.h"
#include "battle/skills/timed_skill_support.h"
#include "battle/skills/timed_skills.h"
#include "battle/targeting/character_utility.h"
#include "battle/units/i_character.h"
#include "battle/units/unit_messages.h"
#include "config/generated/records/skill.h"
#include "config/records/battle/cell_text.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/transform.h"

namespace {

using skills_detail::kNoHeightLimit;

}  // namespace

// Moves the caster through a series of timed steps, each with its own turning and moving speed.
// Parse stores the usable steps under consecutive numbers from 0, and ApplySkill rewinds to the
// first. On each update SkillUpdateSpec loads a step if none is active, turns and moves the
// caster, and advances the step's clock. An empty mWaitPara is the sign that the next step must be
// loaded.
void IntervalMoveSkill::Parse::Init(const ::skill& row) {
    mWaitTime.clear();
    std::int32_t index = 0;
    for (std::string_view step : BattleCells::Pieces(row.distance, '&')) {
        const auto f = BattleCells::Pieces(step, '|');
        if (f.size() < 3) continue;
        IntervalMoveParameter p;
        p.WaitTime = TimedSkills::Number(f[0]);
        p.RotSpeed = TimedSkills::Number(f[1]);
        p.MoveSpeed = TimedSkills::Number(f[2]);
        if (f.size() > 3) p.MoveTarget = TimedSkills::Number(f[3]) > 0;
        if (f.size() > 4) p.OffsetValue = TimedSkills::Number(f[4]);
        // The number grows only for steps that are kept, so keys have no gaps.
        // "0.5|90|3&x&1|90|0.2" gives keys 0 and 1 and an mMaxWaitNum of 2.
        mWaitTime.emplace(index++, p);
    }
    mMaxWaitNum = index;
}

bool IntervalMoveSkill::CanUseSkill() {
    RW_PATCH(IntervalMoveSkill, CanUseSkill);
    return TimedSkills::IntervalCanUse(*this);
}

std::optional<IntervalMoveSkill::IntervalMoveParameter> IntervalMoveSkill::GetCurWaitPara(
    std::int32_t num) const {
    const auto params = GetSkillParams<Parse>();
    if (!params || params->mWaitTime.empty()) return std::nullopt;
    const auto last = static_cast<std::int32_t>(params->mWaitTime.size()) - 1;
    // The clamp and the gapless keys keep at() from throwing; with three steps, asking for number
    // 5 returns step 2.
    return params->mWaitTime.at(std::clamp(num, 0, last));
}

void IntervalMoveSkill::ClearIntervalPara() {
    mTargetPoint = engine::Vector3{};
    mWaitPara.reset();
    mTimeStamp = 0;
}

void IntervalMoveSkill::ApplySkill() {
    RW_PATCH(IntervalMoveSkill, ApplySkill);
    mWaitNum = 0;
    ClearIntervalPara();
    InitmWaitPara();
    UnitMessages::Fire("BattleApplyIntervalSkill");
    Skill::ApplySkill();
}

void IntervalMoveSkill::SkillUpdateSpec() {
    RW_PATCH(IntervalMoveSkill, SkillUpdateSpec);
    ICharacter* caster = characterScript;
    const auto params = GetSkillParams<Parse>();
    // Once the last step is done the caster is left alone.
    if (!caster || !params || mWaitNum >= params->mMaxWaitNum) return;
    // The target point is taken once, when the step begins, so a unit that walks off during the
    // step is not followed.
    if (!mWaitPara) {
        mWaitPara = GetCurWaitPara(mWaitNum);
        ICharacter* target = caster->CurTargetCharacter();
        if (!target || target->IsNull() || target->BDead())
            caster->SetCurTarget(FindNewSkillCastTarget(caster->IsHangUpMode(), kNoHeightLimit), false);
        target = caster->CurTargetCharacter();
        if (target && !target->IsNull()) {
            const engine::Vector3 at = target->Position();
            // The caster's own height is used, so the movement stays level; OffsetValue shifts the
            // point along world z.
            mTargetPoint = {at.x, caster->Position().y, at.z + (mWaitPara ? mWaitPara->OffsetValue : 0.0f)};
        }
    }
    if (!mWaitPara) return;
    const engine::Vector3 self = caster->Position();
    // Small deviations below AimAngle are left, so the caster does not turn on every update.
    if (engine::Vector3::Angle(caster->Forward(), mTargetPoint - self) >= AimAngle)
        caster->LookAtTargetByRotationSpeed(mTargetPoint, mWaitPara->RotSpeed);
    if (mWaitPara->MoveTarget) {
        // Here MoveSpeed is the share of the remaining distance covered per update, not a speed in
        // units per second. At 0.25 a gap of 8 shrinks to 6 and then 4.5, and under 1 unit the
        // caster is set right on the point.
        if ((mTargetPoint - self).SqrMagnitude() < 1.0f)
            caster->SetPosition(mTargetPoint);
        else
            caster->SetPosition(self + (mTargetPoint - self) * std::clamp(mWaitPara->MoveSpeed, 0.0f, 1.0f));
    } else {
        // Forward is read after the turn above, so the advance already follows the new facing.
        CharacterUtility::Translate(caster, caster->Forward() * (deltaTime() * mWaitPara->MoveSpeed),
                                    engine::Space::World);
    }
    // The check follows the movement, so even a step with WaitTime 0 moves once. With WaitTime 0.5
    // and a deltaTime of 0.25 the step ends on its third update.
    if (mTimeStamp < mWaitPara->WaitTime) {
        mTimeStamp += deltaTime();
    } else {
        ClearIntervalPara();
        ++mWaitNum;
    }
}
