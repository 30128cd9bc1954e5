// The instant skill: no animation, every timeline entry applied in the call that applies it.
#include <string>

#include "battle/skills/timed_skill_support.h"
#include "battle/skills/timed_skills.h"
#include "battle/targeting/find_target_mgr.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/i_character.h"
#include "config/generated/records/TDBuffTime.h"
#include "config/generated/records/TDSkillFrameData.h"
#include "config/generated/records/skill.h"
#include "foundation/patch/patch_hook.h"

using TimedSkills::Aim;

void SkillNoAnimator::ApplySkill() {
    RW_PATCH(SkillNoAnimator, ApplySkill);
    ICharacter* caster = characterScript;
    // With no caster or no skill row the cast never begins, and SkillFinished is not called for it
    // either.
    if (!caster || !skillData) return;
    TimedSkills::BeginCast(*this, *caster);
    mSkillPhase = SkillPhase::Skilling;

    if (const auto* hits = HitDamageTime(); hits && !hits->empty()) {
        Units& found = caster->CurSkillActionTargets();
        // The reference is the caster's own list, so it is emptied first; otherwise targets found
        // by an earlier cast would stay in it.
        found.clear();
        const Aim aim = TimedSkills::AimAtCurrentTarget(*caster);
        // The search runs once ahead of the loop: a timeline with three hits makes one search and
        // three AttackHarm calls, taken from the last entry to the first.
        FindTargetMgr::FindRangeAndFormTargets(campTargets, found, aim.target, aim.centre, aim.forward,
                                               aim.right, GetSkillFindTargetRangeType(), mSkillFormType,
                                               mSkillCenterPointType, caster, nullptr, false);
        for (auto it = hits->rbegin(); it != hits->rend(); ++it)
            if (*it) caster->AttackHarm(realSkillId, TimedSkills::Number((*it)->args));
    }

    if (const auto* buffs = buffTime()) {
        // The buffs keep a target whose hp ran out as long as the caster itself lives.
        ICharacter* target = caster->CurTargetCharacter();
        const bool aimed = target && !target->IsNull() && caster->Hp() > 0;
        IBuffsLinks::RangeBuffRequest request;
        request.caster = caster;
        request.formSkill = skillData;
        request.hitDamagePer = HitDamagePer();
        request.isHangUp = caster->IsHangUpMode();
        request.skillId = realSkillId;
        request.recycle = true;
        // Without an aim the range is laid out from the caster's own position and axes, and
        // request.target keeps its default.
        if (aimed) {
            request.target = target;
            request.position = target->Position();
            request.forward = (target->Position() - caster->Position()).Normalized();
            request.right = TimedSkills::RightOf(request.forward);
        } else {
            request.position = caster->Position();
            request.forward = caster->Forward();
            request.right = caster->Right();
        }
        for (auto it = buffs->rbegin(); it != buffs->rend(); ++it) {
            if (!*it) continue;
            // One request serves all entries and only the buff id changes between calls, so the
            // aim is fixed before the first buff is applied.
            request.buffId = (*it)->id;
            BattleLinks::Buffs().ApplyRangeBuff(request);
        }
    }

    if (const auto* bullets = projectileTime())
        for (auto it = bullets->rbegin(); it != bullets->rend(); ++it)
            if (*it) caster->SpawnBullet(realSkillId, TimedSkills::Whole((*it)->args), nullptr);

    TimedSkills::PlayTimelineSounds(*this, *caster);
    TimedSkills::ShowTimelineEffects(*this, *caster);
    // The finish comes last, once hits, buffs, bullets, sounds and effects have been issued,
    // because it reports the cast as complete.
    SkillFinished(true, nullptr);
    CheckPassiveSkillBoBao();
}

// Suspends for the given number of seconds and then reports a complete finish, for a cast that has
// to end later than the call that started it.
engine::Coroutine SkillNoAnimator::NotifyFinied(float waitSeconds) {
    co_await engine::WaitForSeconds(waitSeconds);
    SkillFinished(true, nullptr);
}
