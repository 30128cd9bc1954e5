// The sphere overlap query: what touches, what the mask and switched-off colliders leave out, and
// the collider order of the answer.

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/physics/physics.h"
#include "platform/physics/primitive_colliders.h"

namespace engine {
namespace {

class OverlapSphereTest : public ::testing::Test {
protected:
    template <class C>
    C* Make(const char* name, Vector3 position, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->GetTransform()->SetPosition(position);
        return go->AddComponent<C>();
    }
    Player player;
};

TEST_F(OverlapSphereTest, TouchingShapesInColliderOrderAndWhatIsLeftOut) {
    auto* capsule = Make<CapsuleCollider>("capsule", {0.0f, 0.0f, 2.9f});  // radius 0.5: touches at 2.4
    auto* box = Make<BoxCollider>("box", {1.5f, 0.0f, 0.0f});              // face at 1.0: touches
    auto* far = Make<SphereCollider>("far", {0.0f, 0.0f, 3.2f});           // 2.7 away: misses
    auto* masked = Make<BoxCollider>("masked", {0.0f, 0.0f, 0.0f}, 5);
    auto* off = Make<SphereCollider>("off", {0.0f, 0.0f, 0.0f});
    off->SetEnabled(false);
    const std::vector<Collider*> hits = Physics::OverlapSphere({0.0f, 0.0f, 0.0f}, 2.4f, ~(1 << 5));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0], capsule);  // made first
    EXPECT_EQ(hits[1], box);
    EXPECT_EQ(Physics::OverlapSphere({0.0f, 0.0f, 0.0f}, 2.4f).size(), 3u);  // the masked box too
    (void)far;
    (void)masked;
    // Radius 0 is the point itself: only what contains it.
    const std::vector<Collider*> point = Physics::OverlapSphere({1.5f, 0.0f, 0.0f}, 0.0f);
    ASSERT_EQ(point.size(), 1u);
    EXPECT_EQ(point[0], box);
    EXPECT_TRUE(Physics::OverlapSphere({0.0f, 0.0f, 0.0f}, -1.0f).empty());
}

}  // namespace
}  // namespace engine
