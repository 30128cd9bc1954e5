// The push, the lift and the sink: each moves the unit by hand one step per physics step and ends
// its motion itself; the undo (RepelEnd, UpspringEnd, SubsidenceEnd) only removes the records.
// The three exclude each other on one unit.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>

#include "battle/buffs/buff_manager.h"
#include "battle/buffs/buffs_detail.h"
#include "battle/flow/fight_team.h"
#include "battle/targeting/character_utility.h"
#include "battle/units/damage_manager.h"
#include "battle/units/fake_transform.h"
#include "battle/units/i_caster.h"
#include "battle/units/i_character.h"
#include "foundation/base/delegate.h"
#include "foundation/mono/timer_manager.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/coroutine.h"
#include "platform/core/time.h"
#include "platform/physics/nav_mesh.h"

namespace {

using buffs_detail::Gone;
using buffs_detail::StepTime;

// True while the team is walking back to its battle array. A push or lift does not start then, and
// a running lift or sink is cut short by it; with no team the answer is false.
bool WalkingBack() {
    FightTeam* team = FightTeam::Instance();
    return team && team->bToBattleArray();
}

int WalkableMask() {
    const int area = engine::NavMesh::GetAreaFromName("Walkable");
    // The ray test wants a bit mask, not an index: area 0 gives 1 and area 3 gives 8. An unknown
    // area is negative, which must not be used as a shift, so it gives an empty mask.
    return area < 0 ? 0 : 1 << area;
}

// The straight walk leaves the walkable area before its end.
bool Blocked(engine::Vector3 from, engine::Vector3 to, int mask) {
    // A step of length zero, as when the speed has dropped to 0, cannot leave the area and needs
    // no ray.
    if (from == to) return false;
    engine::NavMeshHit hit;
    return engine::NavMesh::Raycast(from, to, hit, mask);
}

// The push is over: the routine finishes, the unit gets its speed back and the caster is let go.
void EndRepel(BuffManager& m, const std::function<void()>& finish) {
    finish();
    // The unit is tested again after finish, and only one that is still there gets back the speed
    // RepelStart set to 0.
    if (!Gone(m.mCharacter)) m.mCharacter->ResetSpeed();
    m.repelCaster = nullptr;
}

// The unit is back on the ground: its agent on again (a unit still there), the routine finished,
// its speeds reset.
void Land(BuffManager& m, const std::function<void()>& finish) {
    if (Gone(m.mCharacter)) return finish();
    // This undoes what Upspring's apply step did: the agent was disabled and its speed set to 0
    // for the flight.
    m.mCharacter->SetCurrAgentEnabled(true);
    finish();
    m.mCharacter->ResetSpeed();
    m.mCharacter->ResetAnimationSpeed();
}

}  // namespace

namespace BuffMotion {

// The planned time of a push. With an acceleration of 0 the push runs at its speed for distance /
// speed; a deceleration that cannot cover the distance runs until the speed is 0; no speed and no
// acceleration end at once.
float RepelTime(float distance, float speed, float acceleration) {
    // Handled apart because the formula below divides by the acceleration. A distance of 4 at
    // speed 2 takes 2 seconds.
    if (acceleration == 0.0f) return speed > 0.0f ? distance / speed : 0.0f;
    // This is the squared speed at the end of the distance. Speed 4, acceleration -1 and distance
    // 6 give 16 - 12 = 4, so the end speed is 2 and the time (2 - 4) / -1 = 2 seconds.
    const float disc = speed * speed + 2.0f * acceleration * distance;
    if (disc >= 0.0f) return std::max(0.0f, (std::sqrt(disc) - speed) / acceleration);
    // A negative square means the unit stops short. Speed 2, acceleration -1 and distance 4 give 4
    // - 8 = -4, so the push lasts 2 / 1 = 2 seconds and covers only 2 units. Taking the root would
    // give NaN.
    return speed > 0.0f ? speed / -acceleration : 0.0f;
}

Counts& MotionCounts() {
    static Counts counts;
    return counts;
}

}  // namespace BuffMotion

// ---- Repel

void BuffManager::Repel(std::int32_t buffId, ICaster* caster, float RepelDistance, float speed,
                        float acceleration, std::int32_t directionControl, std::int32_t effectID,
                        bool toughness) {
    RW_PATCH(BuffManager, Repel, buffId, caster, RepelDistance, speed, acceleration, directionControl,
             effectID, toughness);
    if (IsWall() || Gone(mCharacter) || mCharacter->BDead()) return;
    // The push goes on after this call, so the caster is held as a LiveRef and tested again at
    // each step; a raw pointer could dangle.
    LiveRef<ICaster> from(caster);
    if (!from || !from->GameObject() || WalkingBack()) return;
    TimedHandler h{BuffTypeEnum::Repel, "RepelEnd", RepelDistance, 0, buffId, toughness};
    h.routineName = "RepelStart";
    h.createEffect = false;
    // A running Repel is not in this list, whereas the lift and the sink also refuse a second one
    // of their own kind.
    h.refuse = [this](float) {
        return mBuffList.contains(BuffTypeEnum::Subsidence) || mBuffList.contains(BuffTypeEnum::Upspring);
    };
    h.apply = [this, from, effectID] {
        repelCaster = from;
        // Position and forward are stored once, at the start, so a caster who moves or turns later
        // does not bend the push. The height is the unit's own InitPos height, which keeps the
        // stored point level with it.
        const engine::Vector3 at = from->Position();
        repelCasterPostion = {at.x, mCharacter->InitPos().y, at.z};
        repelCasterForward = from->Forward();
        CreatEffect(effectID);
        ++BuffMotion::MotionCounts().pushes;
    };
    // Tenacity only decides whether the push happens: the routine gets the row's distance.
    h.routine = [=, this](float, std::function<void()> finish) {
        return RepelStart(RepelDistance, speed, acceleration, directionControl, std::move(finish));
    };
    RunTimedHandler(std::move(h));
}

engine::Coroutine BuffManager::RepelStart(float RepelDistance, float speed, float acceleration,
                                          std::int32_t directionControl, std::function<void()> finish) {
    if (Gone(mCharacter)) co_return;
    // The duration is fixed before the first step from the starting speed, while the loop below
    // changes its own copy of speed.
    const float repelTime = BuffMotion::RepelTime(RepelDistance, speed, acceleration);
    float curRepelTime = 0.0f;
    const int m_AreaMask = WalkableMask();
    // The agent must not walk on its own while the unit is moved by hand; EndRepel gives the speed
    // back.
    if (mCharacter->Agent()) mCharacter->SetAgentSpeed(0.0f);
    while (true) {
        // Besides the time limit, a removed Repel record ends the push, so taking the buff off is
        // noticed at the next step. Writing the time test as a negation also stops the loop on a
        // NaN time.
        if (!(curRepelTime < repelTime) || !mBuffList.contains(BuffTypeEnum::Repel) || Gone(mCharacter)) {
            EndRepel(*this, finish);
            co_return;
        }
        const float dt = StepTime();
        engine::Vector3 o = mCharacter->Position();
        // The walkable test runs at the InitPos height, whatever height the unit has at the
        // moment.
        o.y = mCharacter->InitPos().y;
        const float step = dt * speed;
        if (!repelCaster || !repelCaster->GameObject() || repelCaster->BDead()) {
            // The caster is gone or has died: backwards from where the unit faces.
            if (Blocked(o, o - repelCasterForward * step, m_AreaMask))
                curRepelTime = repelTime;
            else
                CharacterUtility::Translate(mCharacter, engine::Vector3{0, 0, -1} * step,
                                            engine::Space::Self);
        } else if (directionControl == RepelDirectionTypeEnum::CasterForward ||
                   directionControl == RepelDirectionTypeEnum::CasterToTarget) {
            engine::Vector3 d = repelCasterForward;
            // The direction away from the caster is worked out again each step from the stored
            // point, with the height left out. A unit 3 along x and 4 along z from that point
            // moves along (0.6, 0, 0.8). A control value other than the two named ones moves
            // nothing while the time runs on.
            if (directionControl == RepelDirectionTypeEnum::CasterToTarget) {
                const engine::Vector3 p = mCharacter->Position();
                d = engine::Vector3{p.x - repelCasterPostion.x, 0.0f, p.z - repelCasterPostion.z}
                        .Normalized();
            }
            // At the edge of the walkable area the push ends at once, before the step is taken;
            // the unit does not slide along the edge.
            if (Blocked(o, o + d * step, m_AreaMask)) {
                EndRepel(*this, finish);
                co_return;
            }
            CharacterUtility::Translate(mCharacter, d * step, engine::Space::World);
        }
        curRepelTime += dt;
        // The speed changes after the move, so the first step uses the full starting speed: 5 with
        // acceleration -10 is 4.8 after 0.02 seconds. The floor of 0 keeps a deceleration from
        // pulling the unit back.
        speed = std::max(0.0f, speed + acceleration * dt);
        if (FakeTransform* t = mCharacter->Fake_transform()) t->UpdateTransform();
        auto wait = engine::WaitForFixedUpdate();
        co_await wait;
    }
}

void BuffManager::RepelEnd() {
    RW_PATCH(BuffManager, RepelEnd);
    EndHandler("RepelEnd");
}

// ---- Upspring

void BuffManager::Upspring(std::int32_t buffId, float RepelDistance, bool toughness) {
    RW_PATCH(BuffManager, Upspring, buffId, RepelDistance, toughness);
    // Checked before any handler is set up, so a wall, a unit with deformers or a team walking
    // back leaves no trace of the lift.
    if (IsWall() || WalkingBack() || Gone(mCharacter) || mCharacter->GetDeformers()) return;
    TimedHandler h{BuffTypeEnum::Upspring, "UpspringEnd", RepelDistance, 0, buffId, toughness};
    h.routineName = "UpspringStart";
    h.createEffect = false;
    h.refuse = [this](float) {
        return mBuffList.contains(BuffTypeEnum::Subsidence) || mBuffList.contains(BuffTypeEnum::Upspring) ||
               mBuffList.contains(BuffTypeEnum::Repel);
    };
    h.apply = [this] {
        ++BuffMotion::MotionCounts().lifts;
        // The lift is counted even for a unit without an agent, which has nothing to switch off.
        // For the others the agent is disabled so that it does not work against the height set by
        // hand; Land enables it again.
        if (!mCharacter->Agent()) return;
        mCharacter->SetAgentSpeed(0.0f);
        mCharacter->SetCurrAgentEnabled(false);
    };
    // As with the push, the routine ignores the value it is handed and uses the row's height.
    h.routine = [=, this](float, std::function<void()> finish) {
        return UpspringStart(RepelDistance, std::move(finish));
    };
    RunTimedHandler(std::move(h));
}

engine::Coroutine BuffManager::UpspringStart(float RepelDistance, std::function<void()> finish) {
    const float acceleration = -9.8f;
    // The take-off speed that just reaches the height under gravity, from v * v = 2 * 9.8 * h: a
    // height of 4.9 gives 9.8. A negative height counts as 0, which skips the loop and lands the
    // unit at once.
    float speed = std::sqrt(19.6f * std::max(0.0f, RepelDistance));
    // Twice this value bounds the loop. At speed 9.8 it is about 1.41, so the bound is about 2.83
    // seconds, while the flight itself takes 2 and ends by the ground test.
    const float UpspringTime = std::sqrt(-2.0f * speed / acceleration);
    float curUpspringTime = 0.0f;
    const float initY = mCharacter->Position().y;
    while (curUpspringTime < 2.0f * UpspringTime && !WalkingBack() && !Gone(mCharacter)) {
        const float dt = StepTime();
        CharacterUtility::Translate(mCharacter, engine::Vector3{0, 1, 0} * (dt * speed), engine::Space::Self);
        curUpspringTime += dt;
        speed += acceleration * dt;
        engine::Vector3 p = mCharacter->Position();
        // A step can overshoot the ground, so the unit is set exactly to its start height before
        // the agent is enabled again.
        if (p.y < initY) {
            p.y = initY;
            mCharacter->SetPosition(p);
            Land(*this, finish);
            co_return;
        }
        auto wait = engine::WaitForFixedUpdate();
        co_await wait;
    }
    // The time bound (a throw above 19.6 is still in the air) or the walk back: back on the ground.
    if (!Gone(mCharacter)) {
        engine::Vector3 p = mCharacter->Position();
        p.y = initY;
        mCharacter->SetPosition(p);
    }
    Land(*this, finish);
}

void BuffManager::UpspringEnd() {
    RW_PATCH(BuffManager, UpspringEnd);
    EndHandler("UpspringEnd");
}

// ---- Subsidence

void BuffManager::Subsidence(float buffRecoverTime, std::int32_t effectId, float subsidenceSpeed,
                             float maxSubsidenceDistance, float upSpeed, std::int32_t skillId,
                             std::int32_t mBuffId, bool toughness) {
    RW_PATCH(BuffManager, Subsidence, buffRecoverTime, effectId, subsidenceSpeed, maxSubsidenceDistance,
             upSpeed, skillId, mBuffId, toughness);
    if (Gone(mCharacter)) return;
    TimedHandler h{BuffTypeEnum::Subsidence, "SubsidenceEnd", buffRecoverTime, 0, mBuffId, toughness};
    h.refuseAssigned = false;
    h.createEffect = false;
    h.refuse = [this](float) {
        return mBuffList.contains(BuffTypeEnum::Subsidence) || mBuffList.contains(BuffTypeEnum::Upspring) ||
               mBuffList.contains(BuffTypeEnum::Repel);
    };
    // The routine writes its duration here by reference and the timer below reads it, so the
    // routine has to be called before RunTimedHandler returns.
    float scaled = 0.0f;
    h.apply = [this, effectId] {
        CreatEffect(effectId);
        // After the timer has removed the record, the old routine may still be climbing back. A
        // new sink is accepted then, and without this stop two routines would move the same unit.
        if (mSubsidenceStartCoroutine.IsRunning()) StopCoroutine(mSubsidenceStartCoroutine);
    };
    h.routine = [&scaled, subsidenceSpeed, maxSubsidenceDistance, upSpeed, skillId, this](
                    float duration, std::function<void()>) {
        scaled = duration;
        return SubsidenceStart(subsidenceSpeed, maxSubsidenceDistance, upSpeed, skillId);
    };
    h.started = [this](const engine::CoroutineHandle& handle) { mSubsidenceStartCoroutine = handle; };
    // A refused sink must not start a timer, which would end the one already running.
    if (!RunTimedHandler(std::move(h))) return;
    if (!mSubsidenceTimer) {
        // The timer can fire after the manager is gone. The weak flag is checked before this is
        // touched, and the callback is made once and used again for later sinks.
        std::weak_ptr<bool> alive = m_alive;
        mSubsidenceTimer = std::make_shared<std::function<void()>>([this, alive] {
            if (const auto live = alive.lock(); live && *live) SubsidenceEnd();
        });
    }
    TimerManager::StartTimer(Delegate<void()>::FromCallable(mSubsidenceTimer), scaled);
}

engine::Coroutine BuffManager::SubsidenceStart(float subsidenceSpeed, float maxSubsidenceDistance,
                                               float upSpeed, std::int32_t skillId) {
    if (Gone(mCharacter)) co_return;
    const float initY = mCharacter->Position().y;
    // The timer's SubsidenceEnd takes the record out of mBuffList, which is how the sink's time
    // limit reaches this loop.
    while (!WalkingBack() && mBuffList.contains(BuffTypeEnum::Subsidence) && !Gone(mCharacter)) {
        const float dt = StepTime();
        if (mCharacter->Position().y < maxSubsidenceDistance) {
            // The limit is compared with the unit's world height: from 0 with a limit of -2 and
            // speed 1, a standing unit gets here after about 2 seconds. The sink is ended first,
            // then the unit takes damage equal to its current Hp, and the climb below is skipped.
            SubsidenceEnd();
            if (mDamageManager)
                mDamageManager->GetDamage(nullptr, mCharacter->Hp(), skillId, false, false, false, 0, false);
            co_return;
        }
        engine::NavMeshAgent* agent = mCharacter->Agent();
        // Only a unit that stands still sinks; one whose agent is moving works its way up again,
        // though not past its start height by more than a step.
        const bool standing = !agent || !agent->Enabled() || std::fabs(agent->Speed()) < 1e-6f;
        if (standing)
            CharacterUtility::Translate(mCharacter, engine::Vector3{0, -1, 0} * (dt * subsidenceSpeed),
                                        engine::Space::Self);
        else if (mCharacter->Position().y < initY)
            CharacterUtility::Translate(mCharacter, engine::Vector3{0, 1, 0} * (dt * upSpeed),
                                        engine::Space::Self);
        auto wait = engine::WaitForFixedUpdate();
        co_await wait;
    }
    // Back up to the start height; a climb speed of 0 would never get there, so it returns at once.
    while (!Gone(mCharacter)) {
        engine::Vector3 p = mCharacter->Position();
        if (p.y < initY && upSpeed > 0.0f) {
            // Once the sink is over the climb is ten times as fast as during it: an upSpeed of 0.5
            // raises the unit by 5 per second.
            CharacterUtility::Translate(mCharacter, engine::Vector3{0, 1, 0} * (StepTime() * 10.0f * upSpeed),
                                        engine::Space::Self);
            auto wait = engine::WaitForFixedUpdate();
            co_await wait;
            continue;
        }
        if (p.y != initY) {
            p.y = initY;
            mCharacter->SetPosition(p);
        }
        SubsidenceEnd();
        co_return;
    }
}

void BuffManager::SubsidenceEnd() {
    // This can run twice for one sink, from the timer and again when the climb is done, so it has
    // to cope with a record that is already removed.
    RW_PATCH(BuffManager, SubsidenceEnd);
    EndHandler("SubsidenceEnd");
}
