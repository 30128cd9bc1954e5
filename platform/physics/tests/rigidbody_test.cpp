/*
 * Poses a child object through its rigidbody in world space and checks the local pose that results
 * under a moved, then turned, parent.
 */
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/physics/rigidbody.h"

namespace {

// Without a simulation the body's pose is its object's world pose, and moves apply at once.
TEST(Rigidbody, MovesItsObjectInWorldSpace) {
    engine::Player player;
    engine::GameObject* parent = engine::GameObject::Create("ship");
    engine::GameObject* go = engine::GameObject::Create("hull");
    go->GetTransform()->SetParent(parent->GetTransform());
    // The hull is already a child with no offset of its own, so this carries it to x = 10.
    parent->GetTransform()->SetPosition({10, 0, 0});
    auto* body = go->AddComponent<engine::Rigidbody>();

    EXPECT_EQ(body->Position(), (engine::Vector3{10, 0, 0}));
    body->MovePosition({12, 1, 0});
    // World (12, 1, 0) less the parent's (10, 0, 0) leaves (2, 1, 0).
    EXPECT_EQ(go->GetTransform()->LocalPosition(), (engine::Vector3{2, 1, 0}));

    parent->GetTransform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
    body->MoveRotation(engine::Quaternion::Euler(0, 120, 0));
    // The parent's 90 degrees come off the world 120, leaving 30; the tolerance absorbs rounding
    // in the quaternion-to-Euler conversion.
    EXPECT_NEAR(go->GetTransform()->LocalEulerAngles().y, 30.0f, 1e-3f);
    EXPECT_NEAR(body->Rotation().EulerAngles().y, 120.0f, 1e-3f);
}

}  // namespace
