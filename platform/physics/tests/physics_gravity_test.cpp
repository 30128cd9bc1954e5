// The gravity setting of the dynamic bodies.

#include <gtest/gtest.h>

#include "platform/physics/physics.h"

namespace engine {
namespace {

TEST(PhysicsGravity, StartsAtTheEngineDefaultAndKeepsWhatASceneSets) {
    EXPECT_EQ(Physics::Gravity(), (Vector3{0.0f, -9.81f, 0.0f}));
    Physics::SetGravity({0.0f, 0.0f, 9.81f});
    EXPECT_EQ(Physics::Gravity(), (Vector3{0.0f, 0.0f, 9.81f}));
    Physics::SetGravity(Physics::kDefaultGravity);
}

}  // namespace
}  // namespace engine
