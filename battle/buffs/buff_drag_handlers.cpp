// The pull towards the caster (BeDrag), the thorns ground (Bramble), the dash beside the target
// (Afterimage) and the blink (Flash).
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "battle/buffs/buff_manager.h"
#include "battle/buffs/buffs_detail.h"
#include "battle/skills/skill_releaser.h"
#include "battle/units/damage_manager.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/i_character.h"
#include "battle/units/i_tower_links.h"
#include "foundation/base/delegate.h"
#include "foundation/mono/timer_manager.h"
#include "foundation/patch/patch_hook.h"
#include "platform/anim/animator.h"
#include "platform/base/random.h"
#include "platform/core/coroutine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/physics/nav_mesh.h"
#include "platform/physics/nav_mesh_agent.h"
#include "platform/physics/primitive_colliders.h"

namespace {

using buffs_detail::Gone;
using buffs_detail::ModelOf;
using buffs_detail::StepTime;

// Shows or hides the model's parts: its children whose names contain the model's name, last first.
void ShowParts(engine::Transform* model, bool show) {
    if (!model) return;
    const std::string& name = model->GetGameObject()->Name();
    for (int i = model->ChildCount() - 1; i >= 0; --i) {
        engine::Transform* part = model->GetChild(i);
        // The match is a plain substring test on direct children: for a model named Orc, Orc_body
        // is switched and Weapon is left alone.
        if (part->GetGameObject()->Name().find(name) != std::string::npos)
            part->GetGameObject()->SetActive(show);
    }
}

}  // namespace

// ---- Drag

void BuffManager::BeDrag(std::int32_t buffId, float buffRecoverTime, std::int32_t effectId,
                         engine::Transform* centreTran, float speed, float minDistance, float maxDistance,
                         bool isFloowReal, const std::vector<DragParameter>& radiusHight, bool toughness) {
    RW_PATCH(BuffManager, BeDrag, buffId, buffRecoverTime, effectId, centreTran, speed, minDistance,
             maxDistance, isFloowReal, radiusHight, toughness);
    // These refusals run before the tenacity steps, so a refused drag does not raise a tower
    // enemy's tenacity.
    if (IsWall() || mImmuneAssignDictionary.contains(buffId) || TryTiggerImmune(BuffTypeEnum::Drag)) return;
    const float duration = ScaleByTenacity(buffRecoverTime, toughness);
    // Written as a negated comparison so that a NaN duration is refused along with zero and
    // negative ones.
    if (!(duration > 0.0f) || Gone(mCharacter)) return;
    // A tower enemy's tenacity rises once more for a drag.
    BattleLinks::Tower().IncreaseTenacity(*mCharacter);

    // The key string ties this handler to BeDragRecoverSpc, which ends it by the same text; change
    // both together.
    TimedHandler h{BuffTypeEnum::Drag, "BeDragRecoverSpc", duration, effectId, buffId, false};
    // The tests were made above; leaving them on would run the immunity check a second time.
    h.refuseWall = h.refuseImmune = h.refuseAssigned = false;
    engine::Ref<engine::Transform> centre(centreTran);
    h.apply = [=, this] {
        ++BuffMotion::MotionCounts().drags;
        if (dragingCoroutine.IsRunning()) StopCoroutine(dragingCoroutine);
        dragingCoroutine = {};
        // An earlier drag may have left the model shifted. It goes back to its rest position
        // before a new one is recorded below, or the shift would be taken for the rest position
        // and add up with each drag.
        if (engine::Transform* model = mDragRotationTran.Get()) {
            model->SetLocalPosition(mDragRotInitPos);
            model->SetLocalRotation(engine::Quaternion::Identity());
        }
        float spin = 0.0f;
        if (!radiusHight.empty() && ModelOf(mCharacter)) {
            const DragParameter& p = radiusHight[static_cast<std::size_t>(
                engine::Random::Range(0, static_cast<int>(radiusHight.size())))];
            // One random factor scales both offsets, so the model moves along a slanted line. With
            // Radius 2, HigHt 1 and a drawn factor of 0.25, it shifts by 0.5 in x and 0.25 in y.
            const float r = engine::Random::Range(-p.Ratio, p.Ratio);
            engine::Transform* model = ModelOf(mCharacter);
            mDragRotationTran = engine::Ref<engine::Transform>(model);
            mDragRotInitPos = model->LocalPosition();
            model->SetLocalPosition(
                {mDragRotInitPos.x + p.Radius * r, mDragRotInitPos.y + p.HigHt * r, mDragRotInitPos.z});
            spin = p.Speed;
        }
        // A followed centre is read again at each step, a fixed one only here. Both coroutines
        // take maxDistance before minDistance, the reverse of BeDrag, and as both are floats a
        // swap would compile unnoticed.
        if (isFloowReal)
            dragingCoroutine = StartCoroutine(BeDraging(centre, speed, maxDistance, minDistance, spin));
        else if (engine::Transform* c = centre.Get())
            dragingCoroutine = StartCoroutine(BeDraging(c->Position(), speed, maxDistance, minDistance));
        // With its agent speed at zero the unit does not walk against the pull; the undo gives the
        // speed back through ResetSpeed.
        if (mCharacter->Agent()) mCharacter->SetAgentSpeed(0.0f);
        if (::SkillReleaser* releaser = mCharacter->SkillReleaser()) releaser->InterruptSkill();
    };
    // The model's pose and the coroutine are dealt with before the Gone test, so they are cleaned
    // up even when the unit no longer exists. Only the speed and skill steps need a present unit.
    h.undo = [this] {
        if (engine::Transform* model = mDragRotationTran.Get()) {
            model->SetLocalPosition(mDragRotInitPos);
            model->SetLocalRotation(engine::Quaternion::Identity());
        }
        if (dragingCoroutine.IsRunning()) StopCoroutine(dragingCoroutine);
        dragingCoroutine = {};
        if (Gone(mCharacter)) return;
        mCharacter->ResetSpeed();
        if (::SkillReleaser* releaser = mCharacter->SkillReleaser()) releaser->InterruptSkillRecover();
    };
    RunTimedHandler(std::move(h));
}

engine::Coroutine BuffManager::BeDraging(engine::Ref<engine::Transform> centreTran, float speed,
                                         float maxDistance, float minDistance, float rotationSpeed) {
    if (Gone(mCharacter) || !centreTran) co_return;
    // The drag keeps its own position and steps from it, so any other movement of the unit between
    // two steps is overwritten while it is being pulled.
    engine::Vector3 curRealRepalPos = mCharacter->Position();
    const float _sqrt_min = minDistance * minDistance;
    const float _sqrt_max = maxDistance * maxDistance;
    // The lookup can give a negative index for an unknown area, and shifting by that would be
    // undefined; the floor of 0 falls back to the first area bit.
    const int walkable = 1 << std::max(0, engine::NavMesh::GetAreaFromName("Walkable"));
    while (centreTran && !Gone(mCharacter)) {
        const engine::Vector3 c = centreTran->Position();
        const float d2 = (mCharacter->Position() - c).SqrMagnitude();
        // Squared distances are compared, which saves the root: with a minimum of 1 and a maximum
        // of 10, the pull works while the square is above 1 and at most 100. Outside that band the
        // loop only waits, and pulling resumes if the distance fits again.
        if (_sqrt_min < d2 && d2 <= _sqrt_max) {
            const engine::Vector3 p = curRealRepalPos;
            // Each step covers a share of the remaining way, so the pull slows near the centre:
            // speed 2 and a step of 0.02 give 4 percent. The clamp keeps a long step from
            // overshooting the centre.
            const engine::Vector3 q = p + (c - p) * std::clamp(speed * StepTime(), 0.0f, 1.0f);
            engine::NavMeshHit hit;
            // A hit means the edge of the walkable area lies between p and q. The unit is held at
            // p, the model's offset is undone, and the next step tries again from the same place.
            if (p != q && engine::NavMesh::Raycast(p, q, hit, walkable)) {
                mCharacter->SetPosition(p);
                if (engine::Transform* model = mDragRotationTran.Get()) {
                    model->SetLocalPosition(mDragRotInitPos);
                    model->SetLocalRotation(engine::Quaternion::Identity());
                }
            } else {
                curRealRepalPos = q;
                mCharacter->SetPosition(q);
                engine::Transform* model = mDragRotationTran.Get();
                engine::Transform* middle = mCharacter->MiddlePoint();
                // Only the model is turned, around the vertical axis through the unit's middle
                // point. A drag without DragParameter entries has a spin of 0 and skips this.
                if (rotationSpeed > 0.0f && model && middle)
                    model->RotateAround(middle->Position(), engine::Vector3::Up(),
                                        rotationSpeed * StepTime());
            }
        }
        auto wait = engine::WaitForFixedUpdate();
        co_await wait;
    }
}

engine::Coroutine BuffManager::BeDraging(engine::Vector3 centrePosion, float speed, float maxDistance,
                                         float minDistance) {
    const float _sqrt_min = minDistance * minDistance;
    const float _sqrt_max = maxDistance * maxDistance;
    while (!Gone(mCharacter)) {
        const engine::Vector3 p = mCharacter->Position();
        const float d2 = (p - centrePosion).SqrMagnitude();
        // Unlike the following drag, leaving the band ends this coroutine for good, and coming
        // back into range does not restart it. The buff itself still lasts until its handler ends.
        if (!(_sqrt_min < d2 && d2 <= _sqrt_max)) co_return;
        mCharacter->SetPosition(p + (centrePosion - p) * std::clamp(speed * StepTime(), 0.0f, 1.0f));
        auto wait = engine::WaitForFixedUpdate();
        co_await wait;
    }
}

void BuffManager::BeDragRecoverSpc(std::int32_t effectId) {
    RW_PATCH(BuffManager, BeDragRecoverSpc, effectId);
    // A recorded handler is ended through its own undo; only when there is none is the effect
    // removed directly.
    if (!EndHandler("BeDragRecoverSpc")) DestroyEffect(effectId);
}

// ---- Bramble

void BuffManager::Bramble(std::int32_t buffId, float buffRecoverTime, std::int32_t effectId,
                          float downAnimationFactor, float downSpeedFactor, float damageHpFactor,
                          float damageInterval, std::int32_t skillId, bool toughness) {
    RW_PATCH(BuffManager, Bramble, buffId, buffRecoverTime, effectId, downAnimationFactor, downSpeedFactor,
             damageHpFactor, damageInterval, skillId, toughness);
    // Tenacity first: a tower enemy's tenacity rises even when the next tests turn the thorns away.
    const float duration = ScaleByTenacity(buffRecoverTime, toughness);
    // A second Bramble is turned away while one is active, so it neither stacks nor extends the
    // first.
    if (!(duration > 0.0f) || IsWall() || TryTiggerImmune(BuffTypeEnum::Bramble) ||
        mBuffList.contains(BuffTypeEnum::Bramble) || Gone(mCharacter))
        return;
    TimedHandler h{BuffTypeEnum::Bramble, "BrambleEnd", duration, 0, buffId, false};
    h.refuseWall = h.refuseImmune = h.refuseAssigned = false;
    h.createEffect = false;
    h.track = false;
    // Numbers this application, so that its timer can tell later whether it is still the current
    // one.
    const std::uint64_t serial = ++mBrambleSerial;
    h.apply = [=, this] {
        // The same id gets one record for movement and one for animation, and the table's address
        // decides which factor goes in. Assigning by id replaces an older record of this buff
        // instead of adding to it.
        for (auto* table : {&mSpeedBuffTypeDict, &mAnimationSpeedBuffTypeDict}) {
            auto record = std::make_shared<SpeedBuffType>();
            record->mBuffId = buffId;
            record->effectId = effectId;
            record->isProp = true;
            record->value = table == &mSpeedBuffTypeDict ? downSpeedFactor : downAnimationFactor;
            record->maxSuperpositionCount = 1;
            (*table)[buffId] = std::move(record);
        }
        // Both resets come after the tables are filled, since they bring the new factors into
        // effect; the undo likewise erases first and resets afterwards.
        mCharacter->ResetSpeed();
        mCharacter->ResetAnimationSpeed();
        CreatEffect(effectId);
        // A damage loop left from before is stopped first, otherwise two loops would hurt the unit
        // side by side.
        if (mBrambleStartCoroutine.IsRunning()) StopCoroutine(mBrambleStartCoroutine);
        mBrambleStartCoroutine = StartCoroutine(BrambleStart(damageHpFactor, damageInterval, skillId));
        TriggerBuff(BuffWait::Routine(mBrambleStartCoroutine), buffId, BuffTypeEnum::Bramble);
    };
    h.undo = [this, buffId] {
        mSpeedBuffTypeDict.erase(buffId);
        mAnimationSpeedBuffTypeDict.erase(buffId);
        if (Gone(mCharacter)) return;
        mCharacter->ResetSpeed();
        mCharacter->ResetAnimationSpeed();
    };
    // No routine of the pattern: the end comes from the timer below.
    h.routine = [](float, std::function<void()>) -> engine::Coroutine { co_return; };
    // A refused handler must not start the timer, as there would be no application for it to end.
    if (!RunTimedHandler(std::move(h))) return;
    // Each application's timer ends only that application.
    std::weak_ptr<bool> alive = m_alive;
    TimerManager::StartTimer(
        TimerCallBack::FromCallable(engine::Owned(m_alive,
                                                  [this, alive, serial, buffId] {
                                                      // The lock and the flag are tested before the
                                                      // serial, because reading mBrambleSerial needs a
                                                      // manager that still exists. If application 1 ended
                                                      // early and 2 is running, the timer of 1 compares 2
                                                      // with 1 and leaves the newer thorns alone.
                                                      if (const auto live = alive.lock();
                                                          live && *live && mBrambleSerial == serial)
                                                          BrambleEnd(buffId);
                                                  })),
        duration);
}

engine::Coroutine BuffManager::BrambleStart(float damageHpFactor, float damageInterval,
                                            std::int32_t skillId) {
    // The table entry is what keeps the loop going: once Bramble leaves mBuffList, the next
    // wake-up ends it without further damage.
    while (mBuffList.contains(BuffTypeEnum::Bramble) && !Gone(mCharacter)) {
        if (mDamageManager)
            mDamageManager->GetDamage(nullptr, mCharacter->MaxHp() * damageHpFactor, skillId, false, false,
                                      false, 0, false);
        auto wait = engine::WaitForSeconds(damageInterval);
        co_await wait;
    }
}

void BuffManager::BrambleEnd(std::int32_t buffId) {
    RW_PATCH(BuffManager, BrambleEnd, buffId);
    if (EndHandler("BrambleEnd")) return;
    // Nothing recorded: only this id's speed records go.
    if (mSpeedBuffTypeDict.erase(buffId) + mAnimationSpeedBuffTypeDict.erase(buffId) > 0 &&
        !Gone(mCharacter)) {
        // Reached when at least one table lost a record. The sum in the test makes both erases
        // run, where a logical or would skip the second after a success.
        mCharacter->ResetSpeed();
        mCharacter->ResetAnimationSpeed();
    }
}

// ---- the point beside the target

engine::Vector3 BuffManager::PointBesideTarget(bool back) {
    RW_PATCH(BuffManager, PointBesideTarget, back);
    ICharacter* g = mCharacter ? mCharacter->CurTargetCharacter() : nullptr;
    // Without a target the result is the zero vector, which looks like a real position; both
    // callers here test the target before they use the point.
    if (Gone(g)) return {};
    // The target's half-width comes from its agent radius, or else from half the depth of its box
    // collider, and stays 0 if it has neither.
    float s = 0.0f;
    if (engine::NavMeshAgent* agent = g->Agent())
        s = agent->Radius();
    else if (engine::GameObject* go = g->GameObject())
        if (auto* box = go->GetComponent<engine::BoxCollider>()) s = box->Size().z * 0.5f;
    engine::NavMeshAgent* own = mCharacter->Agent();
    // Target radius, own attack range and own radius add up to the gap: 0.5 + 2 + 0.5 gives 3. For
    // a target at the origin facing +z, back gives z = -3 and front z = 3.
    const float a = s + mCharacter->CurNomalAttackRange() + (own ? own->Radius() : 0.0f);
    return back ? g->Position() - g->Forward() * a : g->Position() + g->Forward() * a;
}

// ---- Afterimage (the dash)

void BuffManager::Afterimage(std::int32_t buffId, std::int32_t effectId, float speed, bool forwarOrBack,
                             std::int32_t durationEffect) {
    RW_PATCH(BuffManager, Afterimage, buffId, effectId, speed, forwarOrBack, durationEffect);
    if (IsWall() || Gone(mCharacter)) return;
    // The 1.0 sets no time limit: the routine below ignores its duration and the dash ends on
    // arrival.
    TimedHandler h{BuffTypeEnum::Afterimage, "AfterimageRecoverSpc", 1.0f, 0, buffId, false};
    h.refuseWall = h.refuseImmune = h.refuseAssigned = h.refuseNoTime = false;
    h.createEffect = false;
    h.apply = [this, effectId, durationEffect] {
        // Freezes the pose for the length of the dash; ResetAnimationSpeed in the undo lets it
        // move again.
        mCharacter->SetAnimatorSpeed(0.0f);
        CreatEffect(effectId);
        CreatEffect(durationEffect);
    };
    h.undo = [this, effectId, durationEffect] {
        if (!Gone(mCharacter)) mCharacter->ResetAnimationSpeed();
        DestroyEffect(effectId);
        DestroyEffect(durationEffect);
    };
    // The routine has to call finish on each of its normal ways out, as that is how the handler
    // learns the dash is over.
    h.routine = [=, this](float, std::function<void()> finish) {
        return AfterimageRecover(effectId, durationEffect, speed, forwarOrBack, std::move(finish));
    };
    RunTimedHandler(std::move(h));
}

// The dash covers dt x 10 of the remaining way each step, whatever the row's speed.
engine::Coroutine BuffManager::AfterimageRecover(std::int32_t, std::int32_t, float, bool isBack,
                                                 std::function<void()> finish) {
    ICharacter* target = Gone(mCharacter) ? nullptr : mCharacter->CurTargetCharacter();
    if (Gone(target) || target->BDead()) {
        finish();
        co_return;
    }
    // Worked out once, so a target that walks on is not chased; the dash ends where the point was
    // at the start.
    engine::Vector3 targetPostion = PointBesideTarget(isBack);
    mCharacter->LookAtTarget();
    // Compared with a squared distance, so 0.01 means arriving within 0.1 units.
    const float sqrt_r = 0.01f;
    while (!Gone(mCharacter)) {
        const engine::Vector3 p = mCharacter->Position();
        // A tower hero leaves the loop before its first step: it turns to the target and gets the
        // effects but keeps its place.
        if (BattleLinks::Tower().IsTowerHero(*mCharacter) || (targetPostion - p).SqrMagnitude() <= sqrt_r)
            break;
        // With a step of 0.02 each pass covers 20 percent of what is left, so 3 units shrink to
        // 2.4, then 1.92, and arrival takes 16 steps.
        mCharacter->SetPosition(p + (targetPostion - p) * std::clamp(StepTime() * 10.0f, 0.0f, 1.0f));
        auto wait = engine::WaitForFixedUpdate();
        co_await wait;
    }
    // Also reached when the unit vanished during the dash, so the effects are still removed by the
    // undo.
    finish();
}

void BuffManager::AfterimageRecoverSpc(std::int32_t effectId, std::int32_t effectId2) {
    RW_PATCH(BuffManager, AfterimageRecoverSpc, effectId, effectId2);
    if (EndHandler("AfterimageRecoverSpc")) return;
    DestroyEffect(effectId);
    DestroyEffect(effectId2);
}

// ---- Flash (the blink)

void BuffManager::Flash(std::int32_t buffId, float buffRecoverTime, bool forwarOrBack,
                        std::int32_t beforeEffectId, std::int32_t afterEffectId) {
    RW_PATCH(BuffManager, Flash, buffId, buffRecoverTime, forwarOrBack, beforeEffectId, afterEffectId);
    if (IsWall() || Gone(mCharacter)) return;
    engine::Transform* model = ModelOf(mCharacter);
    TimedHandler h{BuffTypeEnum::Flash, "FlashRecoverSpc", buffRecoverTime, 0, buffId, false};
    h.refuseWall = h.refuseImmune = h.refuseAssigned = h.refuseNoTime = false;
    h.createEffect = false;
    // The model is held by a reference that can run empty, because the undo comes later and the
    // model may have been destroyed by then.
    engine::Ref<engine::Transform> modelRef(model);
    h.apply = [this, modelRef, beforeEffectId] {
        // The blink keeps its undo but names no kind in the active-buff table.
        mBuffList.erase(BuffTypeEnum::Flash);
        if (engine::Transform* m = modelRef.Get()) {
            // If the model's object is itself a unit, the speed is set through that unit; the bare
            // Animator is used only when it is not.
            if (ICharacter* asUnit = FastCasterCacheExtend::FastGetCache<ICharacter>(m->GetGameObject()))
                asUnit->SetAnimatorSpeed(0.0f);
            else if (auto* animator = m->GetGameObject()->GetComponent<engine::Animator>())
                animator->SetSpeed(0.0f);
            ShowParts(m, false);
        }
        CreatEffect(beforeEffectId);
    };
    // The vanishing effect stays after the undo: DestroyAllEffect takes it.
    h.undo = [this, modelRef, afterEffectId, forwarOrBack] {
        // The model is shown and animated again before the Gone test, so it does not stay hidden
        // when the unit is lost during the blink.
        if (engine::Transform* m = modelRef.Get()) {
            if (ICharacter* asUnit = FastCasterCacheExtend::FastGetCache<ICharacter>(m->GetGameObject()))
                asUnit->SetAnimatorSpeed(1.0f);
            else if (auto* animator = m->GetGameObject()->GetComponent<engine::Animator>())
                animator->SetSpeed(1.0f);
            ShowParts(m, true);
        }
        if (Gone(mCharacter)) return;
        ICharacter* g = mCharacter->CurTargetCharacter();
        // Without a living target the unit reappears where it vanished. The test also keeps
        // PointBesideTarget from returning the zero vector and sending the unit to the origin.
        if (!Gone(g) && !g->BDead()) {
            const engine::Vector3 at = PointBesideTarget(forwarOrBack);
            mCharacter->SetPosition(at);
            // The direction runs from the landing point to the target, so the unit faces it from
            // either side.
            mCharacter->SetForward(g->Position() - at);
        }
        // Created after the move, so the effect belongs to the place of reappearing; it also plays
        // when there was no target to jump to.
        CreatEffect(afterEffectId);
    };
    h.routine = [=, this](float duration, std::function<void()> finish) {
        return FlashRecover(duration, beforeEffectId, afterEffectId, forwarOrBack, std::move(finish));
    };
    RunTimedHandler(std::move(h));
}

engine::Coroutine BuffManager::FlashRecover(float buffRecoverTime, std::int32_t, std::int32_t, bool,
                                            std::function<void()> finish) {
    auto wait = engine::WaitForSeconds(buffRecoverTime);
    co_await wait;
    // The coroutine only measures the hidden time; the jump itself happens in the undo that finish
    // sets off.
    finish();
}

void BuffManager::FlashRecoverSpc(std::int32_t beforeEffectId, std::int32_t afterEffectId,
                                  bool forwarOrBack) {
    RW_PATCH(BuffManager, FlashRecoverSpc, beforeEffectId, afterEffectId, forwarOrBack);
    // The arguments go unused beyond the hook, since the undo captured its own ids and direction
    // when the blink began. With nothing recorded, the call leaves the effects as they are.
    EndHandler("FlashRecoverSpc");
}
