// The panda's run: it picks the unit where the enemies stand densest, hops in place and runs at
// it, and picks and hops again on arrival or once the run's time is up.
#include <algorithm>

#include "battle/skills/moving_skills.h"
#include "battle/skills/skills_shared_detail.h"
#include "battle/skills/timed_skill_support.h"
#include "battle/targeting/character_utility.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_character.h"
#include "battle/units/i_tower_links.h"
#include "config/generated/records/skill.h"
#include "config/records/battle/cell_text.h"
#include "foundation/patch/patch_hook.h"
#include "platform/anim/animator.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/tween/shortcuts.h"

namespace {

using skills_detail::kNoHeightLimit;

}  // namespace

// Splits the distance cell into groups at '&' and fields at '|'. A group of fewer than four fields
// is skipped without using up an index, so the keys stay dense from 0: "1|2|3|4&5|6&7|8|9|10"
// gives keys 0 and 1. GetCurWaitParam relies on that.
void PandaMoveSkill::Parse::Init(const ::skill& row) {
    mWaitTime.clear();
    std::int32_t index = 0;
    for (std::string_view entry : BattleCells::Pieces(row.distance, '&')) {
        const auto f = BattleCells::Pieces(entry, '|');
        if (f.size() < 4) continue;
        mWaitTime.emplace(index++, PandaMoveParam{TimedSkills::Number(f[0]), TimedSkills::Number(f[1]),
                                                  TimedSkills::Number(f[2]), TimedSkills::Number(f[3])});
    }
}

bool PandaMoveSkill::CanUseSkill() {
    RW_PATCH(PandaMoveSkill, CanUseSkill);
    ICharacter* caster = characterScript;
    if (!caster || !skillData || IsInert()) return false;
    if (BattleLinks::Tower().IsTowerHero(*caster)) return Skill::CanUseSkill();
    if (caster->Hp() <= 0 || caster->BDead() || isRunning || caster->IsHangUpMode() ||
        BattleLinks::Flow().isHavWall())
        return false;
    return TimedSkills::CooledAtAnimatorSpeed(*this);
}

// Keeps the position at the cast; its y is the height that each hop of the run lands on.
void PandaMoveSkill::InitmWaitParam() {
    RW_PATCH(PandaMoveSkill, InitmWaitParam);
    if (characterScript) tempPosition = characterScript->Position();
}

// Clamps num to the stored keys: with two groups, 5 gives key 1 and -1 gives key 0. The empty case
// must leave first, as the clamp would otherwise get an upper bound below its lower one.
std::optional<PandaMoveSkill::PandaMoveParam> PandaMoveSkill::GetCurWaitParam(std::int32_t num) const {
    const auto params = GetSkillParams<Parse>();
    if (!params || params->mWaitTime.empty()) return std::nullopt;
    const auto last = static_cast<std::int32_t>(params->mWaitTime.size());
    return params->mWaitTime.at(std::clamp(num, 0, last - 1));
}

// A zero mTargetPoint stands for "nothing picked yet", and an empty mWaitPara makes the next
// update load group 0 again.
void PandaMoveSkill::ClearIntervalPara() {
    RW_PATCH(PandaMoveSkill, ClearIntervalPara);
    mTargetPoint = engine::Vector3{};
    mWaitPara.reset();
    mTimeStamp = 0;
}

void PandaMoveSkill::ApplySkill() {
    RW_PATCH(PandaMoveSkill, ApplySkill);
    ClearIntervalPara();
    InitmWaitParam();
    Skill::ApplySkill();
}

void PandaMoveSkill::SkillUpdateSpec() {
    RW_PATCH(PandaMoveSkill, SkillUpdateSpec);
    ICharacter* caster = characterScript;
    if (!caster) return;
    if (caster->BDead()) {
        caster->PlayDiedAnimation();
        return;
    }
    if (!mWaitPara) mWaitPara = GetCurWaitParam(0);
    if (!mWaitPara) return;
    const engine::Vector3 p = caster->Position();
    // Range is held against the squared distance, so a value of 4 is reached at 2 units.
    if (mTargetPoint == engine::Vector3{} || (p - mTargetPoint).SqrMagnitude() <= Range) {
        mNewTargetPoint = LiveRef<ICharacter>(FindNewSkillCastTarget(caster->IsHangUpMode(), kNoHeightLimit));
        // The hop ends at the stored cast height and not at the current one, so a hop begun in
        // mid-air cannot raise the ground level.
        if (engine::Transform* t = caster->Transform())
            engine::DOJump(t, {p.x, tempPosition.y, p.z}, 5.0f, 1, 0.5f);
    }
    caster->SetCurTarget(mNewTargetPoint.Get(), false);
    // The point follows the target while there is one and otherwise stays where it last was. Its y
    // is the caster's own, which keeps the turn level.
    if (ICharacter* target = caster->CurTargetCharacter(); target && !target->IsNull()) {
        const engine::Vector3 at = target->Position();
        mTargetPoint = {at.x, p.y, at.z};
    }
    if (engine::Vector3::Angle(caster->Forward(), mTargetPoint - p) >= AimAngle)
        caster->LookAtTargetByRotationSpeed(mTargetPoint, mWaitPara->RotSpeed);
    // The step goes along the caster's forward and not straight at the point, so the path curves
    // while the turn is still under way.
    CharacterUtility::Translate(caster, caster->Forward() * (deltaTime() * mWaitPara->MoveSpeed),
                                engine::Space::World);
    // With m_allSkillTime 2 and frames of 0.5 s, four updates count up to 2 and the fifth clears
    // the state; the update after that picks a target and hops again.
    if (mTimeStamp < mWaitPara->m_allSkillTime)
        mTimeStamp += deltaTime();
    else
        ClearIntervalPara();
}
