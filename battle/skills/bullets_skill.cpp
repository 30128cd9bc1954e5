// The volley: the caster's orbiting projectiles line up beside it and leave one by one.
#include <cmath>

#include "battle/skills/projectile_auto_rotation.h"
#include "battle/skills/skills_shared_detail.h"
#include "battle/skills/timed_skill_support.h"
#include "battle/skills/timed_skills.h"
#include "battle/targeting/faster_find_target_mgr.h"
#include "battle/units/i_character.h"
#include "config/generated/records/skill.h"
#include "config/records/battle/cell_text.h"
#include "foundation/patch/patch_hook.h"

namespace {

using skills_detail::kNoHeightLimit;

}  // namespace

// Turns the projectiles that circle the caster into a volley fired one at a time. Parse reads the
// timings, speeds, line-up offset and buff ids from the row's text. ApplySkill collects the
// caster's cached projectiles, sends each to its place in the line and stores them in mCurBullets.
// SkillUpdateSpec then counts mInterval down and releases the front one each time it runs out.
// Those two fields carry the state from cast to update, so an update before a cast finds an empty
// list and does nothing.
void BulletsSkill::Parse::Init(const ::skill& row) {
    const auto fields = BattleCells::Pieces(row.distance, '&');
    // All seven fields are required: a shorter text keeps the defaults.
    if (fields.size() < 7) return;
    const auto offset = BattleCells::Pieces(fields[3], '|');
    mWaitTimeInterval = TimedSkills::Number(fields[0]);
    mWaitInterval = TimedSkills::Number(fields[1]);
    mBackSelfTime = TimedSkills::Number(fields[2]);
    // Offset parts that are absent count as 0, so "2|1" gives x 2, y 1, z 0.
    mOffsetPos = {offset.size() > 0 ? TimedSkills::Number(offset[0]) : 0.0f,
                  offset.size() > 1 ? TimedSkills::Number(offset[1]) : 0.0f,
                  offset.size() > 2 ? TimedSkills::Number(offset[2]) : 0.0f};
    mAttackSpeed = TimedSkills::Number(fields[4]);
    mProInterval = TimedSkills::Number(fields[5]);
    mBuffIds.clear();
    for (std::string_view id : BattleCells::Pieces(fields[6], '|'))
        mBuffIds.push_back(TimedSkills::Whole(id));
    // Set last, so a text with too few fields leaves it as it was.
    valid = true;
}

// Spreads n places along x, each proInterval lower than the one before, all with the same y and z.
// Four places with interval 1 and offsetPos.x 0.5 start at 1 * (2 - 1) + 0.5 = 1.5 and go on to
// 0.5, -0.5 and -1.5. A single place gets x 0 and ignores offsetPos.x; n of 0 gives an empty list.
std::vector<engine::Vector3> BulletsSkill::LineOffsets(std::size_t n, float proInterval,
                                                       engine::Vector3 offsetPos) {
    const float first = n > 1 ? proInterval * (static_cast<float>(n / 2) - 1.0f) + offsetPos.x : 0.0f;
    std::vector<engine::Vector3> out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        out.push_back({first - proInterval * static_cast<float>(i), offsetPos.y, offsetPos.z});
    return out;
}

void BulletsSkill::ApplySkill() {
    RW_PATCH(BulletsSkill, ApplySkill);
    const auto params = GetSkillParams<Parse>();
    mCurBullets.clear();
    if (params && characterScript) {
        // The first shot waits mWaitTimeInterval; later ones wait mWaitInterval.
        mInterval = params->mWaitTimeInterval;
        // The matching projectiles are gathered before any is moved, because the line's first
        // offset depends on how many there are.
        std::vector<AutoRotationProjectile*> cached;
        for (Projectile* p : characterScript->OnGetChacheProJectiles())
            if (auto* a = dynamic_cast<AutoRotationProjectile*>(p)) cached.push_back(a);
        const auto offsets = LineOffsets(cached.size(), params->mProInterval, params->mOffsetPos);
        for (std::size_t i = 0; i < cached.size(); ++i) {
            AutoRotationProjectile* p = cached[i];
            p->AddMoveTime(params->mBackSelfTime + 1.0f);
            p->SetBackSelfSpeed(params->mBackSelfTime);
            p->SetAttackToTargetSpeed(params->mAttackSpeed);
            p->SetRecycleSelfOffset(offsets[i]);
            p->ResetTarget(characterScript, AutoRotationProjectile::AutoRotationType::RecycleSelf);
            mCurBullets.emplace_back(p);
        }
    }
    Skill::ApplySkill();
}

void BulletsSkill::SkillUpdateSpec() {
    RW_PATCH(BulletsSkill, SkillUpdateSpec);
    if (mCurBullets.empty()) return;
    const auto params = GetSkillParams<Parse>();
    if (!params || !characterScript) return;
    // The test comes before the subtraction, so a shot leaves on the update after the countdown
    // has dropped below zero.
    if (mInterval < 0) {
        // A projectile that left the caster's cache meanwhile is skipped.
        if (AutoRotationProjectile* p = mCurBullets.front().Get()) {
            for (std::int32_t buff : params->mBuffIds)
                p->TryAddBuffId(buff);
            ICharacter* target = FasterFindTargetMgr::FindRandomTarget(
                GetSkillFindFirstTargetRangeType(), GetSkillFindTargetRangeType(), characterScript,
                characterScript->Fastslotid(), lastCastTarget.Get(), canChoseLastTarget, Range, true,
                kNoHeightLimit);
            p->ResetTarget(target, AutoRotationProjectile::AutoRotationType::AttackToTarget);
        }
        // The entry goes whether or not its projectile was still there, so a lost one still uses
        // up its turn and its interval.
        mCurBullets.erase(mCurBullets.begin());
        mInterval = params->mWaitInterval;
    }
    mInterval -= deltaTime();
}
