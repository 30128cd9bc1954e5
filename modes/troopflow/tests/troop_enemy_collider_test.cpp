// The lifting trigger: a body staying in it gets 10 upwards per physics step.
#include <gtest/gtest.h>

#include "modes/troopflow/troop_enemy_collider.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/physics/physics_events.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"

namespace {

// Raises the trigger events directly, with no physics step, and reads the force waiting on the
// unit's body. One stay must add exactly 10 upwards, and an exit must add nothing.
TEST(TroopEnemyColliderTest, ABodyStayingInTheTriggerIsLiftedOncePerStay) {
    engine::Player player;
    engine::GameObject* zone = engine::GameObject::Create("zone");
    auto* trigger = zone->AddComponent<engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    zone->AddComponent<TroopEnemyCollider>();
    engine::GameObject* unit = engine::GameObject::Create("unit");
    auto* body = unit->AddComponent<engine::Rigidbody>();
    // Gravity is off, so the lift is the only vertical push in this setup.
    body->SetUseGravity(false);
    auto* shape = unit->AddComponent<engine::SphereCollider>();
    engine::PhysicsEvents::TriggerStay(trigger, shape);
    EXPECT_EQ(body->PendingForce(), (engine::Vector3{0.0f, 10.0f, 0.0f}));
    // Emptied between the two events, so that whatever is pending afterwards can only come from
    // the exit.
    body->ClearPending();
    engine::PhysicsEvents::TriggerExit(trigger, shape);
    EXPECT_EQ(body->PendingForce(), (engine::Vector3{})) << "leaving only logs";
}

}  // namespace
