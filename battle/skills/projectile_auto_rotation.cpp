// AutoRotationProjectile: the start and the motion of each state. The commands, contacts and the
// clear are in projectile_auto_rotation_commands.cpp.
#include "battle/skills/projectile_auto_rotation.h"

#include "battle/skills/projectile_path_support.h"
#include "battle/skills/projectile_paths.h"
#include "battle/units/i_character.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "util/p.h"

AutoRotationProjectile::AutoRotationProjectile() {
    RW_PATCH_CTOR(AutoRotationProjectile);
}

AutoRotationProjectile::~AutoRotationProjectile() = default;

// Each child is looked up separately, so a model with only one of them, or neither, simply skips
// the missing part.
void AutoRotationProjectile::ShowFx(bool attacking) {
    engine::Transform* t = Transform();
    if (!t) return;
    if (engine::Transform* fx1 = t->Find("FX1")) fx1->GetGameObject()->SetActive(attacking);
    if (engine::Transform* fx = t->Find("FX")) fx->GetGameObject()->SetActive(!attacking);
}

engine::Vector3 AutoRotationProjectile::InitCentrePos(engine::Vector3 startPos, engine::Vector3 targetVec3) {
    RW_PATCH(AutoRotationProjectile, InitCentrePos, startPos, targetVec3);
    return ProjectilePaths::OrbitCentre(startPos, targetVec3);
}

void AutoRotationProjectile::InitSpecial() {
    RW_PATCH(AutoRotationProjectile, InitSpecial);
    Projectile::InitSpecial();
    _target = nullptr;
    ShowFx(false);
    mCurDurationTime = MDurationTime();
    mCurAngleCount = 0.0f;
    // The orbit lies at the fire point's height.
    targetPos.y = firePointTrans.y;
    if (engine::Transform* t = Transform()) t->LookAt(targetPos);
    ProjectilePaths::SyncPose(*this);
    ICharacter* unit = senderCharacter.Get();
    mCharacter = LiveRef<ICharacter>(unit);
    mCurSpeed = Speed();
    mCentrePos = InitCentrePos(firePointTrans, targetPos);
    mCurAutoRotationType = AutoRotationType::MoveToTarget;
    mMove = true;
    // Comes last, when the state, speed and centre are ready for commands. TryDestroy,
    // DestorySelfSpc and OnDestroyClearCache undo the entry.
    if (unit) unit->OnAddChacheProJectile(this);
}

void AutoRotationProjectile::Move() {
    RW_PATCH(AutoRotationProjectile, Move);
    // Tested ahead of mMove, so a projectile that has stopped moving still ends when its sender is
    // gone.
    if (SenderGone()) {
        TryDestroy();
        return;
    }
    if (!mMove || !Transform() || !mCharacter.Get()) return;
    const float dt = ProjectilePaths::PhysicsStep();
    mCurSpeed += Acceleration() * dt;
    switch (mCurAutoRotationType) {
        case AutoRotationType::MoveToTarget:
            // False means the step ended the projectile; Move must then leave without running the
            // time check, which could end it a second time.
            if (!MoveToTargetStep(dt)) return;
            break;
        case AutoRotationType::RecycleSelf:
            RecycleSelfStep(dt);
            break;
        case AutoRotationType::AttackToTarget:
            if (!AttackToTargetStep(dt)) return;
            break;
        case AutoRotationType::Empty:
        case AutoRotationType::MoveBackTarget:
            break;
    }
    // The time is checked before it is lowered. With 0.03 seconds left and steps of 0.02, the
    // checks see 0.03, 0.01 and -0.01, so the third step ends it. Every state that gets here uses
    // up life, including Empty.
    mMove = CheckTimeOut(mCurDurationTime);
    mCurDurationTime -= dt;
}

// The angle selects the phase: up to 180 the centre from InitSpecial holds, from there to 360 it
// is recomputed at each step, and afterwards it is the unit itself. The count stops growing at
// 360, so the last phase lasts until a command or the end of life.
bool AutoRotationProjectile::MoveToTargetStep(float dt) {
    ICharacter* unit = mCharacter.Get();
    if (mCurAngleCount >= 360.0f) {
        // Circling the unit at whatever distance it has.
        mCentrePos = unit->Position();
    } else if (mCurAngleCount > 180.0f) {
        // The way back ends behind the unit, wherever it went meanwhile.
        const engine::Vector3 behind = unit->Position() - unit->Forward() * (mCircularRadius + 0.2f);
        // For a unit at the origin facing +z, a radius of 5 puts the point behind at z -5.2. With
        // the target at z 10 the centre lies at z 2.4.
        mCentrePos = InitCentrePos(behind, targetPos);
        mCurAngleCount += mCurSpeed * dt;
    } else {
        mCurAngleCount += mCurSpeed * dt;
    }
    engine::Transform* t = Transform();
    engine::Vector3 position = t->Position();
    engine::Quaternion rotation = t->Rotation();
    // mCurSpeed is in degrees per second here, and mRotationFroward supplies the sign, -1 by
    // default.
    ProjectilePaths::RotateAroundUp(position, rotation, mCentrePos,
                                    mCurSpeed * static_cast<float>(mRotationFroward) * dt);
    t->SetPositionAndRotation(position, rotation);
    ProjectilePaths::SyncPose(*this);
    return true;
}

void AutoRotationProjectile::RecycleSelfStep(float dt) {
    ICharacter* commander = target.Get();
    engine::Transform* t = Transform();
    if (mRecycleSelfPos == kUnset) {
        // Resolved once per life: the point beside the commanding unit, the time made a speed.
        if (!commander) return;
        mRecycleSelfPos = commander->Position() + mRecycleSelfOffset;
        // Until this line mLerpSpeed holds the seconds given by SetBackSelfSpeed; from here on it
        // is units per second. A distance of 6 with 0.5 seconds becomes 12. Running it twice would
        // divide by a speed, hence the kUnset guard.
        mLerpSpeed = engine::Vector3::Distance(t->Position(), mRecycleSelfPos) / mLerpSpeed;
    }
    const engine::Vector3 here = t->Position();
    const float d = engine::Vector3::Distance(here, mRecycleSelfPos);
    // Close to the point it is placed exactly there and rests, instead of stepping back and forth
    // across it.
    if (d < 0.6f)
        t->SetPosition(mRecycleSelfPos);
    else
        t->SetPosition(here + (mRecycleSelfPos - here).Normalized() * (mLerpSpeed * dt));
    ProjectilePaths::SyncPose(*this);
}

bool AutoRotationProjectile::AttackToTargetStep(float dt) {
    ICharacter* aimed = target.Get();
    engine::Transform* t = Transform();
    // The unit must stay alive for the whole attack, although its position is read only on the
    // first step.
    if (!aimed) {
        P::LogError(" 目标空 " + Name());
        DestroyThis();
        return false;
    }
    // Start, direction and distance are fixed once, so the missile flies straight and does not
    // follow a target that moves away.
    if (mAttackToTargetPos == kUnset) {
        ShowFx(true);
        mAttackToTargetPos = aimed->Position();
        mAttackToTargetInitDic = engine::Vector3::Distance(aimed->Position(), t->Position());
        mAttackToTargetFroward = (mAttackToTargetPos - t->Position()).Normalized();
        mAttackToTargetInitPosition = t->Position();
    }
    const float reach = mAttackToTargetInitDic + 0.3f;
    // Ends a shot that has passed its mark without a contact: aimed from 8 units away, it stops
    // once it is 8.3 from its start. Comparing squares spares the square root.
    if ((mAttackToTargetInitPosition - t->Position()).SqrMagnitude() >= reach * reach) {
        DestroyThis();
        return false;
    }
    t->SetPosition(t->Position() + mAttackToTargetFroward * (mAttackToTargetSpeed * dt));
    ProjectilePaths::SyncPose(*this);
    return true;
}
