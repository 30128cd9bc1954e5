// The sphere overlap query: the shape colliders a sphere touches, in collider order.
#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/physics/collider_shapes.h"
#include "platform/physics/physics.h"
#include "platform/physics/primitive_colliders.h"

namespace engine {
namespace {

// How far a vector can grow under the rotation a quaternion q stands for in `q * v` (the
// matrix form, exact for unit quaternions): that matrix is n R(q / |q|) + (1 - n) I, n = |q|^2.
float OverlapRotationGrowth(float n) {
    return n + std::fabs(1.0f - n);
}

// The same for the inverse of q (Quaternion::Inverse: its n is 1 / n), with no division for the
// (near) unit quaternions of every pose.
float OverlapInverseGrowth(float n) {
    if (n >= 1.0f) return 1.0f;
    if (n >= 0.999f) return 1.0021f;  // 2 / n - 1 below that
    return 2.0f / n - 1.0f;
}

// Whether the collider's world shape can reach the probe: its shape lies within a reach of its
// world centre that bounds what WorldShape::Of makes (its scale bounded by the world matrix's
// longest axis and by how much the rotations can stretch it), with room for rounding. Colliders
// that cannot reach are passed over without making their shape. probeSize: the probe centre's
// coordinates' absolute sum.
bool OverlapMayReach(const ShapeCollider& collider, const WorldShape& probe, float probeSize) {
    const Transform* t = collider.GetTransform();
    const Matrix4x4& m = t->LocalToWorldMatrix();
    const float axis2 = std::max({m.m[0] * m.m[0] + m.m[1] * m.m[1] + m.m[2] * m.m[2],
                                  m.m[4] * m.m[4] + m.m[5] * m.m[5] + m.m[6] * m.m[6],
                                  m.m[8] * m.m[8] + m.m[9] * m.m[9] + m.m[10] * m.m[10]});
    const Quaternion rotation = t->Rotation();
    const float n = Quaternion::Dot(rotation, rotation);
    Vector3 center{};
    float extent = 0.0f;
    switch (collider.GetShape()) {
        case ShapeCollider::Shape::Box: {
            const auto& box = static_cast<const BoxCollider&>(collider);
            center = box.Center();
            const Vector3 size = box.Size();
            extent =
                (std::fabs(size.x) + std::fabs(size.y) + std::fabs(size.z)) * 0.5f * OverlapRotationGrowth(n);
            break;
        }
        case ShapeCollider::Shape::Sphere: {
            const auto& sphere = static_cast<const SphereCollider&>(collider);
            center = sphere.Center();
            extent = std::fabs(sphere.Radius());
            break;
        }
        case ShapeCollider::Shape::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(collider);
            center = capsule.Center();
            extent = std::fabs(capsule.Height()) * 0.5f + std::fabs(capsule.Radius());
            break;
        }
    }
    const Vector3 world = t->TransformPoint(center);
    const Vector3 d = world - probe.center;
    // Rounding room grows with the coordinates; (a + b)^2 <= 2 a^2 + 2 b^2 spares a square root.
    const float near = probe.radius * 1.001f + 1e-4f * (1.0f + probeSize + std::fabs(world.x) +
                                                        std::fabs(world.y) + std::fabs(world.z));
    const float far = extent * OverlapInverseGrowth(n) * 1.001f;
    const float limit2 = 2.0f * near * near + 2.0f * far * far * axis2;
    // Not finite anywhere: the exact test decides.
    return !(d.x * d.x + d.y * d.y + d.z * d.z > limit2);
}

}  // namespace

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask) {
    std::vector<Collider*> found;
    if (!std::isfinite(center.x + center.y + center.z + radius) || radius < 0.0f) return found;
    WorldShape probe;
    probe.kind = WorldShape::Kind::Sphere;
    probe.center = center;
    probe.radius = radius;
    const float probeSize = std::fabs(center.x) + std::fabs(center.y) + std::fabs(center.z);
    for (ShapeCollider* collider : ShapeCollider::All()) {
        const GameObject* go = collider->GetGameObject();
        if (!go) continue;
        if (go->Layer() < 0 || go->Layer() > 31 || !(layerMask & (1 << go->Layer()))) continue;
        if (!collider->CanTouch() || !OverlapMayReach(*collider, probe, probeSize)) continue;
        if (Overlap(probe, WorldShape::Of(*collider))) found.push_back(collider);
    }
    std::sort(found.begin(), found.end(),
              [](const Collider* a, const Collider* b) { return a->InstanceId() < b->InstanceId(); });
    return found;
}

}  // namespace engine
