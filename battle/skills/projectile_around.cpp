/*
 * Carries a projectile once round a level circle and then removes it together with its scene
 * object. Start needs the fire point and target position stored by Init and fixes the centre from
 * them. Each Move then turns the pose about that centre and adds the angle to curAngleCount, which
 * decides when the circle is complete. A lost sender ends the flight early by the same route,
 * DestroyOutright.
 */
#include "battle/skills/projectile_around.h"

#include "battle/skills/projectile_factory.h"
#include "battle/skills/projectile_path_support.h"
#include "battle/skills/projectile_paths.h"
#include "battle/units/fake_behaviour_manager.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

AroundProjectile::AroundProjectile() {
    RW_PATCH_CTOR(AroundProjectile);
}

AroundProjectile::~AroundProjectile() = default;

void AroundProjectile::Start() {
    RW_PATCH(AroundProjectile, Start);
    Projectile::Start();
    // Levelled before the centre and the facing are taken, so both stay in the plane of the fire
    // point. A fire point (0, 1, 0) and a target (8, 3, 6) give the centre (4, 1, 3) and a radius
    // of 5.
    targetPos.y = firePointTrans.y;
    centrePos = {(firePointTrans.x + targetPos.x) / 2.0f, firePointTrans.y,
                 (firePointTrans.z + targetPos.z) / 2.0f};
    if (engine::Transform* t = Transform()) t->LookAt(targetPos);
    ProjectilePaths::SyncPose(*this);
    curSpeed = Speed();
    curAngleCount = 0.0f;
    move = true;
}

void AroundProjectile::Move() {
    RW_PATCH(AroundProjectile, Move);
    // Tested before the move flag, so a stopped projectile also goes with its sender. A sender
    // that was never a unit counts as gone too.
    if (!senderCharacter.Get()) {
        DestroyOutright();
        return;
    }
    engine::Transform* t = Transform();
    if (!move || !t) return;
    const float step = ProjectilePaths::PhysicsStep();
    curSpeed += step * Acceleration();
    // Checks the angle reached by earlier steps, so the last turn may run slightly past 360 before
    // the end. At 180 degrees per second and a step of 0.02 seconds, each step adds 3.6.
    if (curAngleCount >= 360.0f) {
        move = false;
        DestroyOutright();
        return;
    }
    engine::Vector3 position = t->Position();
    engine::Quaternion rotation = t->Rotation();
    // The minus sign only picks the direction of the turn; curAngleCount grows by the positive
    // amount.
    ProjectilePaths::RotateAroundUp(position, rotation, centrePos, -(curSpeed * step));
    t->SetPositionAndRotation(position, rotation);
    ProjectilePaths::SyncPose(*this);
    curAngleCount += curSpeed * step;
}

void AroundProjectile::DestroyOutright() {
    // Gone outright, without the end steps; still one end of the battle's count.
    ProjectileFactory::Instance().CountEnd();
    // The object is fetched first because it is still needed once the behaviour has been
    // destroyed.
    engine::GameObject* go = GameObject();
    FakeBehaviourManager::Destroy(this);
    if (go) engine::Object::Destroy(go);
}

void AroundProjectile::ProjectileTriggerWall(ICharacter* wall) {
    RW_PATCH(AroundProjectile, ProjectileTriggerWall, wall);
}

void AroundProjectile::OnDestroyClearCache() {
    RW_PATCH(AroundProjectile, OnDestroyClearCache);
    Projectile::OnDestroyClearCache();
}

void AroundProjectile::OnAddFastCache() {
    RW_PATCH(AroundProjectile, OnAddFastCache);
    Projectile::OnAddFastCache();
}

void AroundProjectile::OnDestroyFastCaster() {
    RW_PATCH(AroundProjectile, OnDestroyFastCaster);
    Projectile::OnDestroyFastCaster();
}
