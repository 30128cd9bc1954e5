// The stand-position skills of the idle battle. Both classes share the choice of the stand
// position and the walk, turn and cast phases; the defender adds its leash and the walk home.
#include "modes/troopflow/hangup_skills.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include "battle/skills/skills_shared_detail.h"
#include "battle/units/enemy.h"
#include "battle/units/i_character.h"
#include "config/generated/records/skill.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/math/quaternion.h"
#include "platform/math/ray.h"
#include "platform/physics/collider.h"

namespace {

// Compared with the name of the object the ground ray hits, so the ground object in the scene must
// carry exactly this name.
constexpr const char* kHangupGroundName = "HangUpPlane";
constexpr float kHangupNoReach = 999.0f;
constexpr float kHangupRetryDelay = 0.5f;
// Squared distances from the start position: at home (0.1) and near enough to idle (0.3).
constexpr float kHangupHomeSqr = 0.01f;
constexpr float kHangupNearHomeSqr = 0.09f;

bool HangupAlive(ICharacter* unit) {
    return unit && !unit->IsNull() && !unit->BDead();
}

// Height is left out, so a slope or a raised pivot does not count as distance: (3, 9, 4) against
// the origin gives 25.
float HangupFlatSqr(engine::Vector3 a, engine::Vector3 b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

// The first piece of FindTarget (split on ":" when it has one, else on "|") read as an integer.
std::int32_t HangupFirstFindTarget(const std::string& text) {
    const char sep = text.find(':') != std::string::npos ? ':' : '|';
    // Without a separator find gives npos and the whole text is the piece: "5:2|7" gives 5, "3|4"
    // gives 3 and "6" gives 6. Text that does not start with a number leaves value at 0.
    const std::string_view first = std::string_view(text).substr(0, text.find(sep));
    std::int32_t value = 0;
    std::from_chars(first.data(), first.data() + first.size(), value);
    return value;
}

// Stores the result as the caster's current target even when it is null, so a failed search also
// clears the old target. Callers can therefore read CurTargetCharacter afterwards instead of the
// return value.
template <class S>
ICharacter* HangupSearch(S& s, ICharacter& caster) {
    ICharacter* found = s.FindNewSkillCastTarget(caster.IsHangUpMode(), skills_detail::kNoHeightLimit);
    caster.SetCurTarget(found, false);
    return found;
}

template <class S>
void HangupFinish(S& s) {
    s.SkillFinished(false, nullptr);
}

// The ground test: a ray from 2 above the caster's height at the point, down the caster's up
// axis, must hit the hang-up ground.
template <class S>
bool HangupOnGround(S& s, ICharacter& caster, engine::Vector3 p) {
    const engine::Ray ray({p.x, caster.Position().y + 2.0f, p.z}, -caster.Up());
    // Cleared before each ray, so a miss does not leave the hit of an earlier candidate behind.
    s.hit = engine::RaycastHit{};
    if (!engine::Physics::Raycast(ray, s.hit)) return false;
    engine::GameObject* go = s.hit.collider ? s.hit.collider->GetGameObject() : nullptr;
    // A ray that meets a different object rejects the point, even when the ground lies below that
    // object.
    return go && go->Name() == kHangupGroundName;
}

// Tries points on the circle of radius Range around the target. From symbol 1 with angle and step
// 30 the order is +30, -30, +60, -60 and so on, up to -180. forward should be a flat unit vector,
// since it is scaled by Range: with the target at the origin, Range 4 and forward (0, 0, 1), a
// turn of 180 degrees gives z = -4.
template <class S>
engine::Vector3 HangupAround(S& s, engine::Vector3 forward, float angle, std::int32_t symbol) {
    ICharacter* caster = s.characterScript;
    if (!caster) return {};
    ICharacter* target = caster->CurTargetCharacter();
    if (!target) return caster->Position();
    const engine::Vector3 t = target->Position();
    const float y = caster->Position().y;
    for (;;) {
        const engine::Vector3 v =
            engine::Quaternion::AngleAxis(static_cast<float>(symbol) * angle, target->Up()) * forward;
        const engine::Vector3 candidate{t.x + s.Range * v.x, y, t.z + s.Range * v.z};
        if (HangupOnGround(s, *caster, candidate)) return candidate;
        // A step that does not widen the angle would try the same two candidates for ever.
        if (symbol == -1 && (angle >= 180.0f || s.angleStep <= 0.0f)) return caster->Position();
        if (symbol == 1) {
            symbol = -1;
        } else {
            angle += s.angleStep;
            symbol = 1;
        }
    }
}

// Picks the stand position and walks there (true) or faces the target when already there.
template <class S>
bool HangupChooseStand(S& s, ICharacter& caster, bool squaredTest) {
    ICharacter* target = caster.CurTargetCharacter();
    if (!target) return false;
    // The roll is 0 to 99. With changePosProb at 60, the 39 values from 61 to 99 first try the
    // point straight between target and caster; the others go directly to the search around the
    // target.
    const std::int32_t roll = engine::Random::Range(0, 100);
    const float side = engine::Random::Value();
    const engine::Vector3 c = caster.Position(), t = target->Position();
    // Points from the target to the caster with the height removed. A caster 10 away with Range 4
    // therefore gets the point 4 from the target on its own side.
    const engine::Vector3 d = engine::Vector3{c.x - t.x, 0.0f, c.z - t.z}.Normalized();
    engine::Vector3 p{};
    bool chosen = false;
    if (roll > s.changePosProb) {
        p = t + d * s.Range;
        p.y = c.y;
        chosen = HangupOnGround(s, caster, p);
    }
    // Also the fallback when the straight point is not on the ground. If the search finds nothing
    // it returns the caster's own position, which passes the arrival test below, so the caster
    // turns to the target from where it stands.
    if (!chosen) p = s.GetNewTargetPos(d, s.angleStep, side < 0.5f ? -1 : 1);
    s.curTargetPos = p;
    const float sqr = HangupFlatSqr(c, p);
    // For a positive closeDistance both forms decide the same: at 0.5, a distance of 0.4 passes as
    // 0.16 < 0.25 and as 0.4 < 0.5.
    const bool there =
        squaredTest ? sqr < s.closeDistance * s.closeDistance : std::sqrt(sqr) < s.closeDistance;
    if (there) {
        s.FaceToTarget();
        return false;
    }
    // Stop distance 0 lets the walk end at the point itself, and tracking is stopped before MoveTo
    // so that the caster heads for p, not for the moving target. The phase then makes later
    // updates measure arrival against curTargetPos.
    caster.SetStopDistance(0);
    caster.StopTrackTarget();
    caster.MoveTo(p);
    s.mSkillPhase = SkillPhase::CloseToTarget;
    return true;
}

// Steps 1 to 5 of a cast, common to both classes: false when the cast ended or applied here.
template <class S>
bool HangupBeginCast(S& s, ICharacter& caster) {
    // A caster without health may still cast a sacrifice skill; missing skill data ends the cast
    // for both kinds.
    if ((caster.Hp() <= 0 && !s.isSacrificeSkill) || !s.skillData) {
        s.lastCastTime = Skill::time();
        // Marked running so the end reaches the releaser, which waits for it.
        s.isRunning = true;
        HangupFinish(s);
        return false;
    }
    s.isRunning = true;
    s.mSkillPhase = SkillPhase::None;
    s.Range = s.skillData->Range;
    ICharacter* current = caster.CurTargetCharacter();
    // Without a living target a new one is searched and lastCastTarget is dropped. With a living
    // one, a leading 0 in FindTarget keeps it, and another number searches again and remembers the
    // result. Either search can come back empty, so both UseSkill methods test the target again.
    if (!HangupAlive(current)) {
        HangupSearch(s, caster);
        s.lastCastTarget = nullptr;
    } else if (HangupFirstFindTarget(s.skillData->FindTarget) != 0) {
        s.lastCastTarget = LiveRef<ICharacter>(HangupSearch(s, caster));
    }
    if (caster.BBoss())
        if (auto* boss = dynamic_cast<Enemy*>(&caster)) boss->CheckBossAtkUp();
    // A skill that needs no target is applied on the spot and skips the stand position, so the
    // caller must stop on false.
    if (s.skillCanNoTarget || s.mSkillTargetSelecteRule == SkillTargetSelecteRule::NoNeedTarget) {
        s.ApplySkill();
        s.mSkillPhase = SkillPhase::Skilling;
        return false;
    }
    // Replaced only after the branch above, so a skill applied there still sees its Range of 0.
    if (s.Range == 0) s.Range = kHangupNoReach;
    return true;
}

// The shared phases: Skilling, FaceToTarget and CloseToTarget.
template <class S>
void HangupCommonPhase(S& s, ICharacter& caster, bool squaredTest) {
    ICharacter* current = caster.CurTargetCharacter();
    switch (s.mSkillPhase) {
        case SkillPhase::Skilling:
            s.SkillUpdateSpec();
            break;
        case SkillPhase::FaceToTarget:
            if (HangupAlive(current)) {
                s.FaceToTarget();
                break;
            }
            caster.StopTrackTarget();
            // The target was lost while turning: with a new one the caster goes back to closing
            // in, without one the cast ends.
            if (ICharacter* found = HangupSearch(s, caster)) {
                caster.SetCurTarget(found, false);
                caster.TrackTarget();
                s.mSkillPhase = SkillPhase::CloseToTarget;
            } else {
                HangupFinish(s);
            }
            break;
        case SkillPhase::CloseToTarget:
            if (!HangupAlive(current)) {
                caster.StopTrackTarget();
                if (!HangupSearch(s, caster)) return HangupFinish(s);
                // The old stand position belonged to the lost target, so a new one is chosen
                // around the one just found.
                HangupChooseStand(s, caster, squaredTest);
            } else if (HangupFlatSqr(caster.Position(), s.curTargetPos) < s.closeDistance * s.closeDistance) {
                caster.StopTrackTarget();
                caster.LookAtTarget();
                s.mSkillPhase = SkillPhase::FaceToTarget;
            }
            break;
        default:
            break;
    }
}

}  // namespace

// Ends the cast when no living target is left, applies it at once for an immediate release, and
// otherwise starts the walk that OnSkillUpdate carries on.
void HangupAttackSkill::UseSkill(bool bImmediateRelease) {
    RW_PATCH(HangupAttackSkill, UseSkill, bImmediateRelease);
    ICharacter* caster = characterScript;
    if (!caster || !HangupBeginCast(*this, *caster)) return;
    if (!HangupAlive(caster->CurTargetCharacter())) {
        // The stamp lies half a second ahead of the current time and is set before the cast is
        // finished.
        lastCastTime = time() + kHangupRetryDelay;
        return HangupFinish(*this);
    }
    if (bImmediateRelease) {
        ApplySkill();
        mSkillPhase = SkillPhase::Skilling;
        return;
    }
    HangupChooseStand(*this, *caster, true);
}

void HangupAttackSkill::OnSkillUpdate() {
    RW_PATCH(HangupAttackSkill, OnSkillUpdate);
    ICharacter* caster = characterScript;
    if (!isRunning || !caster || (caster->Hp() <= 0 && !isSacrificeSkill)) return;
    HangupCommonPhase(*this, *caster, true);
}

engine::Vector3 HangupAttackSkill::GetNewTargetPos(engine::Vector3 forward, float angle,
                                                   std::int32_t symbol) {
    RW_PATCH(HangupAttackSkill, GetNewTargetPos, forward, angle, symbol);
    return HangupAround(*this, forward, angle, symbol);
}

// Reads the leading number only: "12.5m" gives 12.5, while a leading space gives 0. With 0, a
// target at any distance from the start position is beyond the leash.
float HangupDefenseSkill::Leash() const {
    if (!skillData) return 0;
    const std::string& text = skillData->distance;
    float value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

namespace {

void HangupWalkHome(HangupDefenseSkill& s, ICharacter& caster) {
    caster.SetStopDistance(0);
    caster.StopTrackTarget();
    caster.MoveToInitPos();
    s.mSkillPhase = SkillPhase::Back;
}

// Unlike HangupFlatSqr this includes height, so a caster above or below its start position counts
// as away from home.
float HangupHomeSqr(ICharacter& caster) {
    return (caster.Position() - caster.MInitPostion()).SqrMagnitude();
}

// Measured from the caster's start position, not from where it stands now. With a leash of 8, a
// target 9 from the start is out of reach even when the caster is 4 away from it; exactly 8 is
// still inside.
bool HangupBeyondLeash(HangupDefenseSkill& s, ICharacter& caster, ICharacter& unit) {
    return engine::Vector3::Distance(unit.Position(), caster.MInitPostion()) > s.Leash();
}

}  // namespace

void HangupDefenseSkill::UseSkill(bool bImmediateRelease) {
    RW_PATCH(HangupDefenseSkill, UseSkill, bImmediateRelease);
    ICharacter* caster = characterScript;
    if (!caster || !HangupBeginCast(*this, *caster)) return;
    ICharacter* target = caster->CurTargetCharacter();
    if (!target || target->IsNull()) {
        // Without a target the cast ends only at home, within 0.1 of the start; farther out the
        // caster walks back first and the Back phase ends the cast.
        if (HangupHomeSqr(*caster) < kHangupHomeSqr) {
            lastCastTime = time() + kHangupRetryDelay;
            return HangupFinish(*this);
        }
        return HangupWalkHome(*this, *caster);
    }
    if (bImmediateRelease) {
        ApplySkill();
        mSkillPhase = SkillPhase::Skilling;
        return;
    }
    if (HangupBeyondLeash(*this, *caster, *target)) {
        // Close to home the caster waits, which gives the target until the next update to come
        // inside the leash; farther away it walks home first.
        if (HangupHomeSqr(*caster) < kHangupNearHomeSqr)
            mSkillPhase = SkillPhase::Wait;
        else
            HangupWalkHome(*this, *caster);
        return;
    }
    HangupChooseStand(*this, *caster, false);
}

void HangupDefenseSkill::OnSkillUpdate() {
    RW_PATCH(HangupDefenseSkill, OnSkillUpdate);
    ICharacter* caster = characterScript;
    if (!isRunning || !caster || caster->IsNull() || (caster->Hp() <= 0 && !isSacrificeSkill)) return;
    ICharacter* target = caster->CurTargetCharacter();
    const bool hadTarget = target != nullptr;
    switch (mSkillPhase) {
        case SkillPhase::Wait:
            // Clearing the target before finishing means the next cast has to search anew instead
            // of taking the same unreachable one.
            if (!HangupAlive(target) || HangupBeyondLeash(*this, *caster, *target)) {
                caster->SetCurTarget(nullptr, false);
                return HangupFinish(*this);
            }
            HangupChooseStand(*this, *caster, false);
            break;
        case SkillPhase::Back:
            // Nothing else happens on the way back until the caster is within 0.3 of its start.
            // Then a remaining target leads to Wait, and no target ends the cast.
            if (HangupHomeSqr(*caster) >= kHangupNearHomeSqr) return;
            if (hadTarget && caster->CurTargetCharacter()) {
                caster->Idle();
                mSkillPhase = SkillPhase::Wait;
            } else {
                lastCastTime = time() + kHangupRetryDelay;
                HangupFinish(*this);
            }
            break;
        case SkillPhase::CloseToTarget:
            // Checks the caster's own distance from home, before the shared phase, so a walk to a
            // stand position beyond the leash is broken off. The turn and cast phases below have
            // no such check.
            if (std::sqrt(HangupHomeSqr(*caster)) > Leash()) return HangupWalkHome(*this, *caster);
            HangupCommonPhase(*this, *caster, false);
            break;
        default:
            HangupCommonPhase(*this, *caster, false);
            break;
    }
}

engine::Vector3 HangupDefenseSkill::GetNewTargetPos(engine::Vector3 forward, float angle,
                                                    std::int32_t symbol) {
    RW_PATCH(HangupDefenseSkill, GetNewTargetPos, forward, angle, symbol);
    return HangupAround(*this, forward, angle, symbol);
}

namespace HangupSkills {

void Register() {
    skills_detail::Take<HangupDefenseSkill>(8);
    skills_detail::Take<HangupAttackSkill>(9);
}

}  // namespace HangupSkills
