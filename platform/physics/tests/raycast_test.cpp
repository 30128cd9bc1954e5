// Ray casts against boxes, spheres and capsules under their transforms.

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/physics/collider_bounds.h"
#include "platform/physics/physics.h"
#include "platform/physics/primitive_colliders.h"

namespace engine {
namespace {

class RaycastTest : public ::testing::Test {
protected:
    // The position is the box's middle, so the face a ray meets lies half the size nearer: a unit
    // box at z = 5 is hit at 4.5 from the origin.
    BoxCollider* Box(const char* name, Vector3 position, Vector3 size = {1.0f, 1.0f, 1.0f}, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->GetTransform()->SetPosition(position);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(size);
        return box;
    }
    Player player;
};

TEST_F(RaycastTest, TheNearestOfTwoBoxesAndWhatTheMaskExcludes) {
    BoxCollider* far = Box("far", {0.0f, 0.0f, 10.0f});
    // Made second but nearer, so the order of making can't account for the first answer. Its layer
    // 3 lets the mask below remove it alone.
    BoxCollider* near = Box("near", {0.0f, 0.0f, 5.0f}, {1.0f, 1.0f, 1.0f}, 3);
    const Ray ray({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider, near);
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
    EXPECT_EQ(hit.point, (Vector3{0.0f, 0.0f, 4.5f}));
    ASSERT_TRUE(Physics::Raycast(ray, hit, 100.0f, ~(1 << 3)));
    EXPECT_EQ(hit.collider, far);
    // Disabling the collider and deactivating the object are two separate ways out of the query;
    // one is tried on each box, until nothing is left to hit.
    near->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider, far);
    far->GetGameObject()->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(ray, hit));
    // hit still held far from the cast before, so a miss has to clear it.
    EXPECT_EQ(hit.collider, nullptr);
}

TEST_F(RaycastTest, RaycastAllReturnsEveryBoxAndSphereOnTheRayNearestFirst) {
    BoxCollider* far = Box("far", {0.0f, 0.0f, 10.0f});
    GameObject* ball = GameObject::Create("ball");
    ball->GetTransform()->SetPosition({0.0f, 0.0f, 7.0f});
    auto* sphere = ball->AddComponent<SphereCollider>();
    sphere->SetRadius(1.0f);
    BoxCollider* near = Box("near", {0.0f, 0.0f, 5.0f}, {1.0f, 1.0f, 1.0f}, 3);
    // Spans x from 4.5 to 5.5, while the ray runs along x = 0.
    Box("beside", {5.0f, 0.0f, 5.0f});
    // Two boxes whose faces are equally far: the one made first comes first.
    BoxCollider* twinA = Box("twinA", {0.0f, 0.0f, 20.0f});
    BoxCollider* twinB = Box("twinB", {0.0f, 0.0f, 20.0f});
    const Ray ray({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    const std::vector<RaycastHit> hits = Physics::RaycastAll(ray);
    // The faces lie at 4.5, 6, 9.5, 19.5 and 19.5, an order that differs from the one the
    // colliders were made in.
    ASSERT_EQ(hits.size(), 5u);
    EXPECT_EQ(hits[0].collider, near);
    EXPECT_FLOAT_EQ(hits[0].distance, 4.5f);
    EXPECT_EQ(hits[1].collider, sphere);
    EXPECT_FLOAT_EQ(hits[1].distance, 6.0f);
    EXPECT_EQ(hits[2].collider, far);
    EXPECT_EQ(hits[3].collider, twinA);
    EXPECT_EQ(hits[4].collider, twinB);
    EXPECT_EQ(hits[1].point, (Vector3{0.0f, 0.0f, 6.0f}));

    // The far box's face is exactly 9.5 away and still counts; the twins at 19.5 don't.
    const std::vector<RaycastHit> masked = Physics::RaycastAll(ray, 9.5f, ~(1 << 3));
    ASSERT_EQ(masked.size(), 2u) << "the mask drops the near box, the distance the far ones";
    EXPECT_EQ(masked[0].collider, sphere);
    EXPECT_EQ(masked[1].collider, far);
    // A ray without a direction hits nothing, even with colliders in the scene.
    EXPECT_TRUE(Physics::RaycastAll(Ray({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f})).empty());
}

TEST_F(RaycastTest, MaxDistanceCountsUpToAndIncludingIt) {
    // A thin wall whose face is 999 or 1001 away.
    const struct {
        float face;
        bool hits;
    } cases[] = {{999.0f, true}, {1000.0f, true}, {1001.0f, false}};
    for (const auto& c : cases) {
        // Half the unit box's depth is added back, so its front face stands exactly at c.face.
        BoxCollider* wall = Box("wall", {0.0f, 0.0f, c.face + 0.5f});
        EXPECT_EQ(Physics::Raycast(Ray({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}), 1000.0f), c.hits) << c.face;
        // Has to go at once: the wall at 999 would otherwise still be hit in the 1001 case and
        // turn its expected miss into a hit.
        Object::DestroyImmediate(wall->GetGameObject());
    }
}

TEST_F(RaycastTest, ARotatedScaledBoxAndASphere) {
    BoxCollider* box = Box("turned", {0.0f, 0.0f, 10.0f});
    box->GetTransform()->SetRotation(Quaternion::Euler(0.0f, 45.0f, 0.0f));
    box->GetTransform()->SetLocalScale({2.0f, 1.0f, 2.0f});
    RaycastHit hit;
    // The box's corner points back at the origin: half its scaled diagonal is sqrt(2).
    ASSERT_TRUE(Physics::Raycast(Ray({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}), hit));
    EXPECT_NEAR(hit.distance, 10.0f - 1.41421356f, 1e-4f);
    // Beside the unturned box's extent but inside the turned one's.
    EXPECT_TRUE(Physics::Raycast(Ray({1.2f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}), hit));
    // The turned box reaches about 1.414 to each side at its corners, so 1.5 passes it.
    EXPECT_FALSE(Physics::Raycast(Ray({1.5f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}), hit));

    GameObject* ball = GameObject::Create("ball");
    ball->GetTransform()->SetPosition({0.0f, 5.0f, 0.0f});
    ball->GetTransform()->SetLocalScale({1.0f, 3.0f, 1.0f});
    auto* sphere = ball->AddComponent<SphereCollider>();
    ASSERT_TRUE(Physics::Raycast(Ray({0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}), hit));
    EXPECT_EQ(hit.collider, sphere);
    // The radius becomes 0.5 * 3 = 1.5 and the centre is 5 up, which leaves 3.5.
    EXPECT_FLOAT_EQ(hit.distance, 3.5f) << "radius 0.5 scaled by the largest axis";
}

TEST_F(RaycastTest, CapsulesAlongTheirAxis) {
    // A capsule at (0, 0, 10), radius 0.5, height 2 along its direction, under its transform.
    struct Case {
        const char* what;
        // 1 lays the capsule along its local y axis, 2 along z.
        int direction;
        Vector3 scale;
        Vector3 euler;
        Vector3 origin, dir;
        float distance;  // negative: a miss
    };
    // Unscaled, the cap centres sit 0.5 from the middle and the tips 1. At height 0.9 the ray
    // passes 0.4 above a cap centre, so it enters sqrt(0.25 - 0.16) = 0.3 before z = 10, at 9.7. A
    // y scale of 2 puts the top at 2, so 5 - 2 = 3; an x scale of 3 makes the radius 1.5, so 10 -
    // 1.5 = 8.5. Starting inside is a hit at distance 0.
    const Case cases[] = {
        {"the body", 1, {1, 1, 1}, {}, {0, 0, 0}, {0, 0, 1}, 9.5f},
        {"the upper cap", 1, {1, 1, 1}, {}, {0, 0.9f, 0}, {0, 0, 1}, 9.7f},
        {"above the top", 1, {1, 1, 1}, {}, {0, 1.1f, 0}, {0, 0, 1}, -1.0f},
        {"down onto the top", 1, {1, 1, 1}, {}, {0, 5, 10}, {0, -1, 0}, 4.0f},
        {"from inside", 1, {1, 1, 1}, {}, {0, 0.7f, 10}, {1, 0, 0}, 0.0f},
        {"along z, end on", 2, {1, 1, 1}, {}, {0, 0, 0}, {0, 0, 1}, 9.0f},
        {"height scaled with its axis", 1, {1, 2, 1}, {}, {0, 5, 10}, {0, -1, 0}, 3.0f},
        {"radius scaled with the others", 1, {3, 1, 1}, {}, {0, 0, 0}, {0, 0, 1}, 8.5f},
        {"turned onto x", 1, {1, 1, 1}, {0, 0, 90}, {-5, 0, 10}, {1, 0, 0}, 4.0f},
        {"turned, beside it", 1, {1, 1, 1}, {0, 0, 90}, {0, 0.6f, 0}, {0, 0, 1}, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* go = GameObject::Create("capsule");
        go->GetTransform()->SetPosition({0.0f, 0.0f, 10.0f});
        go->GetTransform()->SetLocalScale(c.scale);
        go->GetTransform()->SetRotation(Quaternion::Euler(c.euler));
        auto* capsule = go->AddComponent<CapsuleCollider>();
        capsule->SetDirection(c.direction);
        RaycastHit hit;
        const bool hits = Physics::Raycast(Ray(c.origin, c.dir), hit);
        EXPECT_EQ(hits, c.distance >= 0.0f);
        // hit is compared only when a hit was both expected and found; a disagreement has already
        // failed on the line above.
        if (hits && c.distance >= 0.0f) {
            EXPECT_EQ(hit.collider, capsule);
            EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        }
        // All cases share one position, so a capsule left behind would answer for the next.
        Object::DestroyImmediate(go);
    }
}

TEST_F(RaycastTest, EqualDistancesGoToTheColliderMadeFirst) {
    // Both front faces are 4.5 away, so only the order of making can decide.
    BoxCollider* first = Box("first", {0.0f, 0.0f, 5.0f});
    Box("second", {0.0f, 0.0f, 5.0f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}), hit));
    EXPECT_EQ(hit.collider, first);
}

TEST_F(RaycastTest, RaycastNonAllocKeepsTheNearestThatFitAndHonoursTheMask) {
    BoxCollider* boxes[4];
    // Made from the farthest, at z = 20, to the nearest, at z = 5, so the nearest hits are the
    // last made. Box 1, at 15, is the one on layer 3.
    for (int i = 0; i < 4; ++i)
        boxes[i] = Box("box", {0.0f, 0.0f, 20.0f - 5.0f * static_cast<float>(i)}, {1.0f, 1.0f, 1.0f},
                       i == 1 ? 3 : 0);
    const Ray ray({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    RaycastHit buffer[2];
    // Four boxes are on the ray but the buffer holds two: the nearest two are kept, in order, and
    // the count is what was stored.
    ASSERT_EQ(Physics::RaycastNonAlloc(ray, buffer), 2);
    EXPECT_EQ(buffer[0].collider, boxes[3]);
    EXPECT_EQ(buffer[1].collider, boxes[2]);
    // The masked box is only third nearest, so these two stay the same; the wider buffer below
    // shows that it is gone.
    ASSERT_EQ(Physics::RaycastNonAlloc(ray, buffer, 100.0f, ~(1 << 3)), 2);
    EXPECT_EQ(buffer[1].collider, boxes[2]);
    RaycastHit wide[8];
    ASSERT_EQ(Physics::RaycastNonAlloc(ray, wide, 100.0f, ~(1 << 3)), 3) << "the masked box is left out";
    EXPECT_EQ(wide[2].collider, boxes[0]);
    // The nearest face, at 4.5, is already beyond the limit.
    EXPECT_EQ(Physics::RaycastNonAlloc(ray, wide, 4.0f), 0);
}

TEST_F(RaycastTest, ABoxsWorldBoundsFollowItsTransformAndCentre) {
    BoxCollider* box = Box("box", {10.0f, 0.0f, -4.0f}, {2.0f, 0.0f, 4.0f});
    // The centre is in the box's own space. Unturned and unscaled, it simply moves the world
    // centre from x = 10 to 11.
    box->SetCenter({1.0f, 0.0f, 0.0f});
    Bounds b = ColliderBounds(*box);
    EXPECT_EQ(b.center, (Vector3{11.0f, 0.0f, -4.0f}));
    EXPECT_EQ(b.extents, (Vector3{1.0f, 0.0f, 2.0f}));
    // A flat box holds the points of its plane, its faces included.
    EXPECT_TRUE(b.Contains({12.0f, 0.0f, -2.0f}));
    // The centre at 11 plus the extent of 1 ends the box at 12.
    EXPECT_FALSE(b.Contains({12.1f, 0.0f, -2.0f}));
    // Turned a quarter about y and doubled: the extents swap and scale.
    box->GetTransform()->SetLocalScale({2.0f, 2.0f, 2.0f});
    box->GetTransform()->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    // b is a copy taken when asked for, so it has to be fetched again after the transform changes.
    b = ColliderBounds(*box);
    EXPECT_NEAR(b.extents.x, 4.0f, 1e-4f);
    EXPECT_NEAR(b.extents.z, 2.0f, 1e-4f);
    // The local centre (1, 0, 0) is doubled to 2 and the quarter turn carries it onto -z: x falls
    // back to 10, and z goes from -4 to -6.
    EXPECT_NEAR(b.center.x, 10.0f, 1e-4f);
    EXPECT_NEAR(b.center.z, -6.0f, 1e-4f);
}

}  // namespace
}  // namespace engine
