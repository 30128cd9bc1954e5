// The sphere overlap query: what touches, what the mask and switched-off colliders leave out, and
// the collider order of the answer.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/physics/collider_shapes.h"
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

// What the query must answer: every touchable collider on the mask's layers whose world shape
// the probe touches, by the exact shape test, in instance id order.
std::vector<Collider*> OverlapSphereReference(Vector3 center, float radius, int layerMask) {
    WorldShape probe;
    probe.kind = WorldShape::Kind::Sphere;
    probe.center = center;
    probe.radius = radius;
    std::vector<Collider*> out;
    for (ShapeCollider* c : ShapeCollider::All()) {
        const int layer = c->GetGameObject()->Layer();
        if (!c->CanTouch() || !(layerMask & (1 << layer))) continue;
        if (Overlap(probe, WorldShape::Of(*c))) out.push_back(c);
    }
    std::sort(out.begin(), out.end(),
              [](const Collider* a, const Collider* b) { return a->InstanceId() < b->InstanceId(); });
    return out;
}

// Rotated, scaled (unevenly, and through rotated and scaled parents), far-out and switched-off
// colliders of every shape: the query answers what testing each shape exactly answers, for
// probes of every size, also those that just touch a shape.
TEST_F(OverlapSphereTest, AnswersWhatTheExactTestOfEveryShapeAnswers) {
    std::mt19937 draw(20261230u);
    std::uniform_real_distribution<float> where(-30.0f, 30.0f), size(0.1f, 4.0f), angle(0.0f, 360.0f),
        scale(-3.0f, 3.0f);
    std::vector<GameObject*> parents;
    for (int i = 0; i < 6; ++i) {
        GameObject* parent = GameObject::Create("parent" + std::to_string(i));
        parent->GetTransform()->SetPosition({where(draw), where(draw), where(draw)});
        parent->GetTransform()->SetRotation(Quaternion::Euler({angle(draw), angle(draw), angle(draw)}));
        parent->GetTransform()->SetLocalScale({scale(draw), scale(draw), size(draw)});
        parents.push_back(parent);
    }
    std::vector<ShapeCollider*> colliders;
    for (int i = 0; i < 400; ++i) {
        GameObject* go = GameObject::Create("c" + std::to_string(i));
        go->SetLayer(i % 4);
        if (i % 3 == 0)
            go->GetTransform()->SetParent(
                parents[static_cast<std::size_t>(i) % parents.size()]->GetTransform());
        go->GetTransform()->SetLocalPosition({where(draw), where(draw) * 0.3f, where(draw)});
        go->GetTransform()->SetLocalRotation(Quaternion::Euler({angle(draw), angle(draw), angle(draw)}));
        if (i % 5 == 0) go->GetTransform()->SetLocalScale({scale(draw), size(draw), scale(draw)});
        if (i == 7) go->GetTransform()->SetPosition({3e4f, -2e4f, 1e4f});
        ShapeCollider* c = nullptr;
        switch (i % 3) {
            case 0: {
                auto* box = go->AddComponent<BoxCollider>();
                box->SetSize({size(draw), -size(draw), size(draw)});
                box->SetCenter({size(draw), 0.0f, -size(draw)});
                c = box;
                break;
            }
            case 1: {
                auto* sphere = go->AddComponent<SphereCollider>();
                sphere->SetRadius(size(draw) * (i % 2 == 0 ? -0.5f : 0.5f));
                sphere->SetCenter({0.0f, size(draw), 0.0f});
                c = sphere;
                break;
            }
            default: {
                auto* capsule = go->AddComponent<CapsuleCollider>();
                capsule->SetRadius(size(draw) * 0.4f);
                capsule->SetHeight(size(draw) * 3.0f);
                capsule->SetDirection(i % 4 == 0 ? 7 : i % 3);
                c = capsule;
                break;
            }
        }
        if (i % 13 == 0) c->SetEnabled(false);
        colliders.push_back(c);
    }
    std::uniform_real_distribution<float> reach(0.0f, 25.0f);
    std::size_t hits = 0;
    for (int k = 0; k < 300; ++k) {
        const Vector3 center =
            k == 0 ? Vector3{3e4f, -2e4f, 1e4f} : Vector3{where(draw), where(draw), where(draw)};
        const float radius = k % 10 == 0 ? 0.0f : reach(draw);
        const int mask = k % 7 == 0 ? 0b0101 : ~0;
        const std::vector<Collider*> want = OverlapSphereReference(center, radius, mask);
        hits += want.size();
        EXPECT_EQ(Physics::OverlapSphere(center, radius, mask), want) << k;
    }
    EXPECT_GT(hits, 1000u);  // the probes meet many shapes

    // Probes that just touch a sphere, a box's face and a capsule's end (touching counts).
    auto* ball = Make<SphereCollider>("ball", {1000.0f, 0.0f, 0.0f});
    ball->SetRadius(1.5f);
    auto* crate = Make<BoxCollider>("crate", {0.0f, 1000.0f, 0.0f});
    crate->SetSize({2.0f, 2.0f, 2.0f});
    crate->GetTransform()->SetLocalScale({3.0f, 1.0f, 1.0f});
    auto* pill = Make<CapsuleCollider>("pill", {0.0f, 0.0f, 1000.0f});
    struct Touch {
        Vector3 center;
        float radius;
        Collider* collider;
    };
    for (const Touch& touch :
         {Touch{{1004.0f, 0.0f, 0.0f}, 2.5f, ball}, Touch{{5.0f, 1000.0f, 0.0f}, 2.0f, crate},
          Touch{{0.0f, 3.0f, 1000.0f}, 2.0f, pill}}) {
        const std::vector<Collider*> want = OverlapSphereReference(touch.center, touch.radius, ~0);
        ASSERT_EQ(want.size(), 1u);
        EXPECT_EQ(want[0], touch.collider);
        EXPECT_EQ(Physics::OverlapSphere(touch.center, touch.radius), want);
        EXPECT_TRUE(Physics::OverlapSphere(touch.center, touch.radius * 0.999f).empty());
    }
}

}  // namespace
}  // namespace engine
