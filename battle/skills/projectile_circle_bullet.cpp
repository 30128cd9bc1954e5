/*
 * Flies a projectile out on a level heading and then back to where it was fired. Start flattens
 * the aim and sets `move`, without which Move does nothing. After that the elapsed time alone
 * picks the leg, so reaching the target point changes nothing. The return leg ends by destroying
 * the component and its object instead of going through DestorySelf.
 */
#include "battle/skills/projectile_circle_bullet.h"

#include "battle/skills/projectile_factory.h"
#include "battle/skills/projectile_path_support.h"
#include "battle/units/fake_behaviour_manager.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

CircleBullet::CircleBullet() {
    RW_PATCH_CTOR(CircleBullet);
}

CircleBullet::~CircleBullet() = default;

void CircleBullet::Start() {
    RW_PATCH(CircleBullet, Start);
    Projectile::Start();
    toTargetTime = 0.0f;
    // The way out is flat, at the fire point's height.
    targetPos.y = firePointTrans.y;
    if (engine::Transform* t = Transform()) t->LookAt(targetPos);
    ProjectilePaths::SyncPose(*this);
    move = true;
}

void CircleBullet::Move() {
    RW_PATCH(CircleBullet, Move);
    engine::Transform* t = Transform();
    if (!move || !t || !senderCharacter.Get()) return;
    const float step = ProjectilePaths::PhysicsStep();
    toTargetTime += step;
    // With a lifetime of 1 and a step of 0.25, three steps go outward; the fourth brings the time
    // to 1.0 and already heads back.
    if (toTargetTime < lifetime) {
        t->Translate(engine::Vector3::Forward() * (Speed() * step));
        ProjectilePaths::SyncPose(*this);
        return;
    }
    t->LookAt(firePointTrans);
    t->Translate(engine::Vector3::Forward() * (Speed() * step));
    ProjectilePaths::SyncPose(*this);
    if ((t->Position() - firePointTrans).SqrMagnitude() < 1.0f) {
        move = false;
        // Gone outright, without the end steps; still one end of the battle's count.
        ProjectileFactory::Instance().CountEnd();
        // Fetched before the component is destroyed, because detaching clears its link to the
        // object.
        engine::GameObject* go = GameObject();
        FakeBehaviourManager::Destroy(this);
        if (go) engine::Object::Destroy(go);
    }
}

void CircleBullet::ProjectileTriggerWall(ICharacter* wall) {
    // The base version ends the projectile here; the empty body lets the flight go on.
    RW_PATCH(CircleBullet, ProjectileTriggerWall, wall);
}

void CircleBullet::OnDestroyClearCache() {
    RW_PATCH(CircleBullet, OnDestroyClearCache);
    Projectile::OnDestroyClearCache();
}

void CircleBullet::OnAddFastCache() {
    RW_PATCH(CircleBullet, OnAddFastCache);
    Projectile::OnAddFastCache();
}

void CircleBullet::OnDestroyFastCaster() {
    RW_PATCH(CircleBullet, OnDestroyFastCaster);
    Projectile::OnDestroyFastCaster();
}
