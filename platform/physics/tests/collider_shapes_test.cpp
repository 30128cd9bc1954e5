// The box-capsule overlap test against the plain form it answers for: the golden-section search of
// the segment's least distance to the box, every sample taken, then compared with the radius.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/physics/collider_shapes.h"
#include "platform/physics/primitive_colliders.h"

namespace engine {
namespace {

float ShapesPointBoxSqr(Vector3 local, Vector3 half) {
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float over = std::fabs(local[i]) - half[i];
        if (over > 0.0f) sum += over * over;
    }
    return sum;
}

bool ShapesCrossesBox(Vector3 a, Vector3 b, Vector3 half) {
    float enter = 0.0f, leave = 1.0f;
    const Vector3 d = b - a;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0.0f) {
            if (std::fabs(a[i]) > half[i]) return false;
            continue;
        }
        float t0 = (-half[i] - a[i]) / d[i];
        float t1 = (half[i] - a[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

// The search run to its end, all four samples compared at once.
float ShapesSegmentBoxSqr(Vector3 a, Vector3 b, Vector3 half) {
    if (ShapesCrossesBox(a, b, half)) return 0.0f;
    const auto at = [&](float t) { return ShapesPointBoxSqr(a + (b - a) * t, half); };
    constexpr float kInvPhi = 0.618034f;
    float lo = 0.0f, hi = 1.0f;
    float x1 = hi - kInvPhi * (hi - lo), x2 = lo + kInvPhi * (hi - lo);
    float f1 = at(x1), f2 = at(x2);
    for (int i = 0; i < 40; ++i) {
        if (f1 < f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kInvPhi * (hi - lo);
            f1 = at(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kInvPhi * (hi - lo);
            f2 = at(x2);
        }
    }
    return std::min({at(0.0f), at(1.0f), f1, f2});
}

Vector3 ShapesToBox(const WorldShape& box, Vector3 p) {
    const Vector3 d = p - box.center;
    return {Vector3::Dot(d, box.axes[0]), Vector3::Dot(d, box.axes[1]), Vector3::Dot(d, box.axes[2])};
}

bool ReferenceBoxCapsule(const WorldShape& box, const WorldShape& capsule) {
    return ShapesSegmentBoxSqr(ShapesToBox(box, capsule.a), ShapesToBox(box, capsule.b), box.half) <=
           capsule.radius * capsule.radius;
}

WorldShape ShapesBox(Vector3 center, Quaternion rotation, Vector3 half) {
    WorldShape s;
    s.kind = WorldShape::Kind::Box;
    s.center = center;
    s.axes[0] = rotation * Vector3::Right();
    s.axes[1] = rotation * Vector3::Up();
    s.axes[2] = rotation * Vector3::Forward();
    s.half = half;
    return s;
}

WorldShape ShapesCapsule(Vector3 a, Vector3 b, float radius) {
    WorldShape s;
    s.kind = WorldShape::Kind::Capsule;
    s.a = a;
    s.b = b;
    s.center = (a + b) * 0.5f;
    s.radius = radius;
    return s;
}

TEST(ColliderShapesTest, BoxCapsuleAnswersAsTheFullSearch) {
    const WorldShape unit = ShapesBox({0, 0, 0}, Quaternion::Identity(), {1, 1, 1});
    struct Case {
        Vector3 a, b;
        float radius;
        bool meets;
    };
    const Case cases[] = {
        {{3, 0, 0}, {5, 0, 0}, 1.0f, false},       // wholly beyond one face, out of reach
        {{3, 0, 0}, {5, 0, 0}, 2.0f, true},        // its near end just reaches the face
        {{-5, 0, 0}, {-3, 0.5f, 0}, 2.0f, true},   // the far end reaches the opposite face
        {{-3, 0, 0}, {3, 0, 0}, 0.0f, true},       // through the box
        {{1.5f, 3, 0}, {3, 1.5f, 0}, 1.8f, true},  // past the corner: the middle comes nearest
        {{1.5f, 3, 0}, {3, 1.5f, 0}, 1.7f, false},
        {{-2, 3, 0}, {2, 3, 0}, 2.0f, true},  // level over the top face, ends beyond both sides
        {{-2, 3, 0}, {2, 3, 0}, 1.9f, false},
    };
    for (const Case& c : cases) {
        const WorldShape capsule = ShapesCapsule(c.a, c.b, c.radius);
        EXPECT_EQ(Overlap(unit, capsule), c.meets) << c.a.x << "," << c.a.y << " " << c.radius;
        EXPECT_EQ(Overlap(capsule, unit), c.meets);
        EXPECT_EQ(ReferenceBoxCapsule(unit, capsule), c.meets);
    }

    // Turned boxes and capsules of every size about them, many near touching: the answers agree
    // one by one with the search taken to its end.
    std::mt19937 rng(20261230);
    std::uniform_real_distribution<float> place(-4.0f, 4.0f), size(0.05f, 2.0f), angle(-180.0f, 180.0f);
    int meeting = 0;
    for (int n = 0; n < 20000; ++n) {
        const WorldShape box = ShapesBox({place(rng), place(rng) * 0.2f, place(rng)},
                                         Quaternion::Euler(angle(rng), angle(rng), angle(rng)),
                                         {size(rng), size(rng), size(rng)});
        const Vector3 a{place(rng), place(rng), place(rng)};
        const Vector3 b = n % 5 == 0 ? a : Vector3{place(rng), place(rng), place(rng)};
        const WorldShape capsule = ShapesCapsule(a, b, n % 7 == 0 ? 0.0f : size(rng));
        const bool want = ReferenceBoxCapsule(box, capsule);
        meeting += want ? 1 : 0;
        ASSERT_EQ(Overlap(box, capsule), want) << "case " << n;
    }
    // Both answers are well represented.
    EXPECT_GT(meeting, 2000);
    EXPECT_LT(meeting, 18000);
}

// A capsule's world shape along each of its directions (an unknown one is y) under an unevenly
// scaled, turned object: the radius by the larger scale across the axis, the half segment by the
// scale along it less the radius (never below nothing), the ends along the turned axis.
TEST(ColliderShapesTest, ACapsuleTakesItsAxisAndRadiusFromItsDirectionAndScale) {
    Player player;
    GameObject* go = GameObject::Create("capsule");
    Transform* t = go->GetTransform();
    t->SetPosition({1.0f, 2.0f, 3.0f});
    t->SetRotation(Quaternion::Euler({0.0f, 0.0f, 90.0f}));  // x to y, y to -x
    t->SetLocalScale({2.0f, 3.0f, 0.5f});
    auto* capsule = go->AddComponent<CapsuleCollider>();
    capsule->SetCenter({0.0f, 0.5f, 0.0f});  // (-1.5, 0, 0) from the object once scaled and turned
    capsule->SetRadius(0.5f);
    capsule->SetHeight(4.0f);
    const Vector3 center{-0.5f, 2.0f, 3.0f};
    struct Case {
        int direction;
        float radius;
        Vector3 reach;  // from the centre to the second end
    };
    const Case cases[] = {
        {0, 1.5f, {0.0f, 2.5f, 0.0f}},   // x: across 3 and 0.5, along 2
        {1, 1.0f, {-5.0f, 0.0f, 0.0f}},  // y: across 2 and 0.5, along 3
        {2, 1.5f, {0.0f, 0.0f, 0.0f}},   // z: across 2 and 3, along 0.5 (shorter than its ends)
        {7, 1.0f, {-5.0f, 0.0f, 0.0f}},  // unknown: y
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        capsule->SetDirection(c.direction);
        const WorldShape s = WorldShape::Of(*capsule);
        EXPECT_EQ(s.kind, WorldShape::Kind::Capsule);
        EXPECT_NEAR(s.radius, c.radius, 1e-5f);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(s.center[i], center[i], 1e-5f) << i;
            EXPECT_NEAR(s.reach[i], c.reach[i], 1e-5f) << i;
            EXPECT_NEAR(s.a[i], center[i] - c.reach[i], 1e-5f) << i;
            EXPECT_NEAR(s.b[i], center[i] + c.reach[i], 1e-5f) << i;
        }
    }
}

}  // namespace
}  // namespace engine
