/*
 * Pushes bodies upwards while their colliders stay inside and logs each collider that leaves;
 * entering runs nothing but the patch hook. No state passes between the callbacks.
 */
#include "modes/troopflow/troop_enemy_collider.h"

#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

void TroopEnemyCollider::OnTriggerEnter(engine::Collider* other) {
    RW_PATCH(TroopEnemyCollider, OnTriggerEnter, other);
}

void TroopEnemyCollider::OnTriggerStay(engine::Collider* other) {
    RW_PATCH(TroopEnemyCollider, OnTriggerStay, other);
    engine::GameObject* go = other ? other->GetGameObject() : nullptr;
    // The body the collider belongs to: on its object or the nearest parent with one.
    auto* body = go ? go->GetComponentInParent<engine::Rigidbody>() : nullptr;
    // Applied per call, so a body with two colliders reported in the same step gets 20, not 10.
    if (body) body->AddForce(engine::Vector3{0.0f, kLift, 0.0f});
}

void TroopEnemyCollider::OnTriggerExit(engine::Collider* other) {
    RW_PATCH(TroopEnemyCollider, OnTriggerExit, other);
    engine::GameObject* go = other ? other->GetGameObject() : nullptr;
    engine::Debug::Log("TroopEnemyCollider: " + (go ? go->Name() : std::string("(none)")) + " left");
}
