/*
 * Moves a bullet straight ahead by a fixed step. InitSpecial may start a timer beside the flight,
 * Move shifts the transform, and the remaining overrides hand over to the base.
 */
#include "battle/skills/projectile_standard_bullet.h"

#include "battle/skills/projectile_path_support.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/transform.h"

StandardBullet::StandardBullet() {
    RW_PATCH_CTOR(StandardBullet);
}

StandardBullet::~StandardBullet() = default;

void StandardBullet::InitSpecial() {
    RW_PATCH(StandardBullet, InitSpecial);
    // Only a penetrating bullet gets the timer; for the others this class sets no time limit.
    if (IsPenetrateBullet()) StartCoroutine(StartLifetimer(lifetime));
}

void StandardBullet::Move() {
    RW_PATCH(StandardBullet, Move);
    engine::Transform* t = Transform();
    if (!t) return;
    // Forward here is the local axis, so the bullet's rotation gives the direction. Speed 20 with
    // a 0.02 second step moves it 0.4 units.
    t->Translate(engine::Vector3::Forward() * (Speed() * ProjectilePaths::PhysicsStep()));
    ProjectilePaths::SyncPose(*this);
}

void StandardBullet::OnDestroyClearCache() {
    RW_PATCH(StandardBullet, OnDestroyClearCache);
    Projectile::OnDestroyClearCache();
}

void StandardBullet::OnAddFastCache() {
    RW_PATCH(StandardBullet, OnAddFastCache);
    Projectile::OnAddFastCache();
}

void StandardBullet::OnDestroyFastCaster() {
    RW_PATCH(StandardBullet, OnDestroyFastCaster);
    Projectile::OnDestroyFastCaster();
}
