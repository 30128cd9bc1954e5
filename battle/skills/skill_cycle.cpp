// One cast of a skill: readiness (the default rule, the troop-flow rule and the tower hero's),
// the start, the approach and facing phases, the per-frame update, the end with its repeats, and
// interruption. The moment of application is in skill_cycle_apply.cpp.
#include <cmath>
#include <string>

#include "battle/skills/skill.h"
#include "battle/skills/skill_releaser.h"
#include "battle/skills/trigger_skill_notify_manager.h"
#include "battle/units/battle_modes.h"
#include "battle/units/enemy.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_character.h"
#include "battle/units/i_tower_links.h"
#include "config/generated/records/skill.h"
#include "foundation/patch/patch_hook.h"
#include "platform/anim/animator.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/nav_mesh_agent.h"
#include "util/fast_layer_mask.h"

namespace {

// The cast is a small state machine kept in mSkillPhase: UseSkill picks the target and either
// applies the skill at once or leaves the phase at closing in or facing, OnSkillUpdate moves the
// phases on, and ApplySkill leads into Skilling. SkillFinished is the common exit: it repeats the
// cast through UseSkill or reports the result through OnSkillFinished. The flag isRunning ties
// them together, since readiness refuses while it is set and SkillFinished does nothing once it is
// clear. lastCastTime carries the cooldown from one cast to the next.
constexpr std::int32_t kArcherKind = 3;
constexpr float kNoReach = 999.0f;
constexpr float kStuckCastSeconds = 15.0f;
constexpr std::int32_t kFaceAtOnceSkillId = 20621;

// A target the cast may go on with: present, alive and active in the scene.
bool Usable(ICharacter* target) {
    if (!target || target->IsNull() || target->BDead()) return false;
    engine::GameObject* go = target->GameObject();
    return go && go->ActiveInHierarchy();
}

// The squared distance the reach is measured against: along z only for a wall.
float SqrDistanceTo(ICharacter& caster, ICharacter& target) {
    // For a caster at the origin and a wall at x 30, z 4 this gives 16, not 916, so the caster may
    // stand anywhere along the wall's width and still count as near.
    const engine::Vector3 d = target.Position() - caster.Position();
    return target.IsWall() ? d.z * d.z : d.SqrMagnitude();
}

// The chase has brought the caster as near as it goes: its agent stands at the end of a whole
// path to the target at a stopping distance within the reach. The path's goal is the target at
// the caster's own height, so a target standing higher or lower stays a hair out of reach.
bool ChaseOver(ICharacter& caster, float reach) {
    const engine::NavMeshAgent* agent = caster.Agent();
    // One false reading here puts the timer in OnSkillUpdate back to 0, so the halt has to be
    // unbroken to count.
    return agent && agent->IsActiveAndEnabled() && agent->PathComplete() &&
           agent->StoppingDistance() <= reach && agent->Velocity() == engine::Vector3::Zero() &&
           agent->AtStoppingDistance();
}

bool OnEnemySide(ICharacter& caster) {
    engine::GameObject* go = caster.GameObject();
    return go && go->Layer() == FastLayerMask::Enemy_LayerValue();
}

bool OnPlayerSide(ICharacter& caster) {
    engine::GameObject* go = caster.GameObject();
    return go && go->Layer() == FastLayerMask::Soldier_LayerValue();
}

// The first layer of the controller plays one of the skill's cast clips.
bool PlaysCastClip(engine::Animator& animator, const std::string& last, const std::string& crit) {
    const engine::AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo(0);
    return info.IsName(last) || info.IsName(crit);
}

}  // namespace

// Zero is the mark for "no cast yet": the default and troop-flow rules then answer ready without
// looking at the cooldown. The tower hero's rule has no such shortcut and compares the clock
// itself with the cooldown.
void Skill::ResetCastCD() {
    RW_PATCH(Skill, ResetCastCD);
    lastCastTime = 0;
}

bool Skill::CanUseSkill() {
    RW_PATCH(Skill, CanUseSkill);
    if (!skillData || mInert) return false;  // a level without a row, or a malformed row, stays inert
    // The mode is asked before the unit, so a tower hero in a troop-flow battle follows the
    // troop-flow rule.
    if (BattleLinks::Flow().gameType() == BattleModes::TroopFlow) return On_CanUseSkill_TroopFlow();
    if (characterScript && BattleLinks::Tower().IsTowerHero(*characterScript))
        return On_CanUseSkill_TowerHero();
    return On_CanUseSkill_Default();
}

bool Skill::On_CanUseSkill_Default() {
    RW_PATCH(Skill, On_CanUseSkill_Default);
    if (mInert || !characterScript || characterScript->Hp() <= 0 || isRunning) return false;
    if (lastCastTime == 0) return true;
    // The bound is inclusive: with a cooldown of 8 and a cast at 20, the skill is ready from 28
    // on.
    return CoolTime() <= time() - lastCastTime;
}

// The cooldown is divided by a speed. For a normal attack that speed is drawn anew at every query,
// so a cooldown of 2 becomes anything from about 1.1 s (speed 1.8) to 10 s (speed 0.2), and
// frequent asking favours the early end. Other skills use the animator's speed; at speed 0 a
// positive cooldown becomes infinite and the skill stays unready.
bool Skill::On_CanUseSkill_TroopFlow() {
    RW_PATCH(Skill, On_CanUseSkill_TroopFlow);
    if (!characterScript || characterScript->Hp() <= 0 || isRunning) return false;
    if (lastCastTime == 0) return true;
    float speed = 1.0f;
    if (engine::Animator* a = animator())
        speed = GetSkillType() == SkillTypeEnum::NomalAttack ? engine::Random::Range(0.2f, 1.8f) : a->Speed();
    return time() - lastCastTime >= CoolTime() / speed;
}

// Besides answering, this query watches over a running cast. The first query that finds one
// running notes the time, and later ones hand over to TryFixSkillRelease, so the watch works only
// as long as the query keeps being made.
bool Skill::On_CanUseSkill_TowerHero() {
    RW_PATCH(Skill, On_CanUseSkill_TowerHero);
    if (!characterScript || characterScript->Hp() <= 0) return false;
    if (isRunning) {
        if (m_tryFixRunningSkill_StartTime == 0) m_tryFixRunningSkill_StartTime = time();
        TryFixSkillRelease();
        return false;
    }
    // Zero means the watch is not running; without this reset the next cast would be measured from
    // the start of an earlier one.
    m_tryFixRunningSkill_StartTime = 0;
    float speed = 1.0f;
    if (engine::Animator* a = animator())
        speed = GetSkillType() == SkillTypeEnum::NomalAttack ? characterScript->AttSpeedToAnimatorSpeed()
                                                             : a->Speed();
    if (time() - lastCastTime < CoolTime() / speed) return false;
    ICharacter* target = characterScript->CurTargetCharacter();
    if (characterScript->BDead() || !Usable(target)) {
        // The unit found here serves only the distance test below; the caster's current target is
        // left alone, and UseSkill makes its own choice.
        target = FindNewSkillCastTarget(characterScript->IsHangUpMode(), characterScript->CurHeight());
        if (!target) return false;
    }
    const float reach = GetSkillRange(target);
    return SqrDistanceTo(*characterScript, *target) <= reach * reach;
}

// A cast first seen running at 100 is interrupted by the first query later than 115. The
// interruption clears isRunning, so the next query also resets the watch.
void Skill::TryFixSkillRelease() {
    RW_PATCH(Skill, TryFixSkillRelease);
    if (time() - m_tryFixRunningSkill_StartTime > kStuckCastSeconds) InterruptSkill();
}

// Starts a cast, and also each repeat of it, since SkillFinished comes back here.
// bImmediateRelease skips the reach and facing checks but still needs a current target. On return
// the skill has been applied, is closing in or turning under OnSkillUpdate, or has ended as a
// failure.
void Skill::UseSkill(bool bImmediateRelease) {
    RW_PATCH(Skill, UseSkill, bImmediateRelease);
    ICharacter* caster = characterScript;
    if (!caster) return;
    SpyState = caster->SpyState();
    mRandomBuffIndex = -1;
    TriggerSkillNotifyManager::Instance().NotifyReleaseSkill(
        caster->CharacterType(), caster->GetCharacterKind(), static_cast<std::int32_t>(GetSkillType()),
        skillId, caster, SkillPhase::None);
    // A dead caster (sacrifice skills aside) and a level without a row end at once as a failure
    // that reaches the releaser, which would otherwise wait for a cast that never runs; the
    // caster is left as it is (no idle over a death).
    if ((caster->Hp() <= 0 && !isSacrificeSkill) || !skillData) {
        // The cooldown starts for a refused cast too, so the default rule does not offer it again
        // at once.
        lastCastTime = time();
        isRunning = false;
        curSkillTimes = 0;
        if (OnSkillFinished) OnSkillFinished(skillId, false, nullptr);
        return;
    }
    // This has to be set before any SkillFinished call below, which would otherwise return without
    // reporting the failure.
    isRunning = true;
    mSkillPhase = SkillPhase::None;

    IBattleFlowLinks& flow = BattleLinks::Flow();
    const bool wall = flow.isHavWall();
    if (wall && OnEnemySide(*caster) && caster->GetCharacterKind() == kArcherKind)
        Range = kNoReach;
    else
        Range = skillData ? skillData->Range : 0.0f;

    const std::int32_t gameType = flow.gameType();
    // With a wall in play, units of the player's side aim at the wall whatever their target rule
    // says. The model name exempts a unit only outside the two neutral-city modes. Without a wall
    // transform the target passed on is null.
    if (wall && OnPlayerSide(*caster) && !caster->IsHangUpMode() &&
        (gameType == BattleModes::NeutralCity_PVE || gameType == BattleModes::NeutralCity_PVP ||
         caster->ModelName().find("JingKeModel") == std::string::npos)) {
        engine::Transform* wallTran = flow.curWallTran();
        ICharacter* wallUnit =
            wallTran ? FastCasterCacheExtend::FastGetCache<ICharacter>(wallTran->GetGameObject()) : nullptr;
        caster->SetCurTarget(wallUnit, false);
    } else {
        ICharacter* current = caster->CurTargetCharacter();
        // Only the CurTarget rule keeps a living target; under the other rules each cast, repeats
        // included, searches afresh and may come back with null.
        if (!current || current->IsNull() || current->BDead() ||
            mSkillTargetSelecteRule != SkillTargetSelecteRule::CurTarget)
            caster->SetCurTarget(FindNewSkillCastTarget(caster->IsHangUpMode(), caster->CurHeight()), false);
    }

    caster->SetStatisticCurSkillId(skillId);
    if (caster->BBoss())
        if (auto* boss = dynamic_cast<Enemy*>(caster)) boss->CheckBossAtkUp();

    if (skillCanNoTarget || mSkillTargetSelecteRule == SkillTargetSelecteRule::NoNeedTarget) {
        ApplySkill();
        mSkillPhase = SkillPhase::Skilling;
        return;
    }
    // A row range of 0 means unlimited. The swap comes after the branch for skills that need no
    // target, so those keep 0 in Range.
    if (Range == 0) Range = kNoReach;
    ICharacter* target = caster->CurTargetCharacter();
    if (!target || target->IsNull()) {
        // Setting the stamp half a second ahead lengthens the wait: failing at 100 with a cooldown
        // of 8 makes the default rule ready at 108.5.
        lastCastTime = time() + 0.5f;
        SkillFinished(false, nullptr);
        return;
    }
    if (bImmediateRelease) {
        ApplySkill();
        mSkillPhase = SkillPhase::Skilling;
        return;
    }
    if (skillId == kFaceAtOnceSkillId) {
        engine::Vector3 to = target->Position() - caster->Position();
        // Height is dropped so that the caster does not tilt; a target straight above or below
        // leaves no direction, and the caster keeps its facing.
        to.y = 0;
        if (to.SqrMagnitude() > 0) caster->SetForward(to.Normalized());
        ApplySkill();
        mSkillPhase = SkillPhase::Skilling;
        return;
    }
    if (GetSkillType() == SkillTypeEnum::NomalAttack) caster->SetCurNomalAttackRange(Range);
    const float reach = GetSkillRange(target);
    if (SqrDistanceTo(*caster, *target) <= reach * reach) {
        FaceToTarget();
    } else {
        // The stopping distance equals the reach, so the chase ends about where the distance test
        // succeeds.
        caster->SetStopDistance(reach);
        caster->TrackTarget();
        mChaseOverFor = 0.0f;
        mSkillPhase = SkillPhase::CloseToTarget;
    }
}

// Turns the caster and applies the skill once the flat angle to the target is within AimAngle;
// until then OnSkillUpdate calls it again every frame. With an AimAngle of 10, a target 25 degrees
// off waits and one 8 degrees off is struck. Walls and attack type 4 skip the angle.
void Skill::FaceToTarget() {
    RW_PATCH(Skill, FaceToTarget);
    ICharacter* caster = characterScript;
    if (!caster) return;
    caster->LookAtTarget();
    ICharacter* target = caster->CurTargetCharacter();
    float angle = 0.0f;
    if (target && !target->IsNull()) {
        engine::Vector3 to = target->Position() - caster->Position();
        to.y = 0;
        // A target on the caster's own spot gives no way to turn (LookAtTarget leaves the caster
        // as it is): it is faced, or the cast would wait for a turn that never comes.
        if (to != engine::Vector3::Zero()) angle = engine::Vector3::Angle(caster->Forward(), to);
    }
    if (angle <= AimAngle || (target && !target->IsNull() && target->IsWall()) || AttackType() == 4) {
        ApplySkill();
        mSkillPhase = SkillPhase::Skilling;
    } else {
        mSkillPhase = SkillPhase::FaceToTarget;
    }
}

void Skill::OnSkillUpdate() {
    RW_PATCH(Skill, OnSkillUpdate);
    ICharacter* caster = characterScript;
    if (!isRunning || !caster) return;
    if (caster->Hp() <= 0 && !isSacrificeSkill) return;
    ICharacter* target = caster->CurTargetCharacter();
    // Only the local pointer is cleared, so the cases below can treat a lost target as null; the
    // caster's own target changes just where SetCurTarget is called.
    if (caster->BDead() || !Usable(target)) target = nullptr;

    switch (mSkillPhase) {
        case SkillPhase::FaceToTarget:
            if (target) {
                FaceToTarget();
            } else if (ICharacter* found =
                           FindNewSkillCastTarget(caster->IsHangUpMode(), caster->CurHeight())) {
                // A replacement may stand anywhere, so the cast goes back to closing in, and its
                // distance is measured on the next update.
                caster->SetCurTarget(found, false);
                caster->TrackTarget();
                mSkillPhase = SkillPhase::CloseToTarget;
            } else {
                caster->StopTrackTarget();
                SkillFinished(false, nullptr);
            }
            break;
        case SkillPhase::CloseToTarget:
            if (target) {
                const float reach = GetSkillRange(target);
                // Standing so at the chase's end for kHaltedSeconds, the caster strikes from there.
                mChaseOverFor = ChaseOver(*caster, reach) ? mChaseOverFor + deltaTime() : 0.0f;
                // The comparison is strict, so a caster standing exactly at the reach gets through
                // by the halt timer instead.
                if (SqrDistanceTo(*caster, *target) < reach * reach || mChaseOverFor >= kHaltedSeconds) {
                    caster->StopTrackTarget();
                    caster->LookAtTarget();
                    // The facing phase does not measure the distance again. A caster let through
                    // by the halt timer would otherwise be sent straight back to a chase that
                    // cannot get nearer.
                    mSkillPhase = SkillPhase::FaceToTarget;
                } else {
                    caster->TrackTarget();
                }
            } else if (ICharacter* found =
                           FindNewSkillCastTarget(caster->IsHangUpMode(), caster->CurHeight())) {
                caster->SetCurTarget(found, false);
                caster->TrackTarget();
                mChaseOverFor = 0.0f;
            } else {
                caster->StopTrackTarget();
                SkillFinished(false, nullptr);
            }
            break;
        // While the target is usable nothing here ends the cast; that is left to a SkillFinished
        // call from elsewhere. The checks below cover a cast whose clip is no longer playing, and
        // count it as a success.
        case SkillPhase::Skilling: {
            engine::Animator* a = animator();
            if (skillCanNoTarget) {
                ::SkillReleaser* releaser = caster->SkillReleaser();
                // A release id below 1 means that nothing is being released, and a caster without
                // a releaser counts the same.
                const bool noneReleased = !releaser || releaser->curRealseSkillId < 1;
                if (noneReleased && CoolTime() <= time() - lastCastTime && a &&
                    !PlaysCastClip(*a, LastAnimation(), CritAnimation()))
                    SkillFinished(true, nullptr);
            } else if (!target) {
                if (a && !PlaysCastClip(*a, LastAnimation(), CritAnimation()) &&
                    GetSkillType() != SkillTypeEnum::ActiveSkills)
                    SkillFinished(true, nullptr);
            }
            SkillUpdateSpec();
            break;
        }
        default:
            break;
    }
}

// Runs at the end of each Skilling step, even when SkillFinished was called just before it, so
// code put here must not assume that isRunning is still set.
void Skill::SkillUpdateSpec() {
    RW_PATCH(Skill, SkillUpdateSpec);
}

// With skillTimes 3, the first two successes start the cast again without reporting, and the third
// resets the counter and reports. A failure drops the remaining repeats. The guard on isRunning
// makes a second call for the same cast do nothing.
void Skill::SkillFinished(bool sucesse, const engine::AnimationEvent* evt) {
    RW_PATCH(Skill, SkillFinished, sucesse, evt);
    if (!isRunning) return;
    ICharacter* caster = characterScript;
    // Undoes what ApplySkill set for attack type 7; a repeat sets it again when it is applied.
    if (AttackType() == 7 && caster) caster->SetBCentrePointByChildModel(false);
    if (sucesse) {
        ++curSkillTimes;
        if (curSkillTimes < skillTimes) {
            if (caster && BattleLinks::Tower().IsTowerHero(*caster))
                BattleLinks::Tower().DoRepeatSkill(*caster);
            UseSkill(false);
            return;
        }
        curSkillTimes = 0;
        if (AttackType() != 4 && caster) caster->Idle();
        // The running state is cleared before the callback, so that a callback which starts this
        // skill again does not have its new cast wiped here.
        OnStopRunning();
        if (OnSkillFinished) OnSkillFinished(skillId, true, evt);
        return;
    }
    if (caster) {
        caster->Idle();
        if (GetSkillType() == SkillTypeEnum::ActiveSkills) caster->Run();
    }
    OnStopRunning();
    curSkillTimes = 0;
    if (OnSkillFinished) OnSkillFinished(skillId, false, evt);
}

void Skill::OnStopRunning() {
    RW_PATCH(Skill, OnStopRunning);
    campTargets.clear();
    isRunning = false;
}

// Ends the cast as a failure whatever its phase. If nothing is running, SkillFinished returns at
// once and no callback is made.
void Skill::InterruptSkill() {
    RW_PATCH(Skill, InterruptSkill);
    mSkillPhase = SkillPhase::Interrupted;
    if (characterScript) characterScript->StopTrackTarget();
    curSkillTimes = skillTimes;
    SkillFinished(false, nullptr);
    // Needed for the case where SkillFinished returned early: campTargets is emptied even then.
    OnStopRunning();
}
