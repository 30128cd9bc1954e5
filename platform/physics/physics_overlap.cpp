// The sphere overlap query: the shape colliders a sphere touches, in collider order.
#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/collider_shapes.h"
#include "platform/physics/physics.h"
#include "platform/physics/primitive_colliders.h"

namespace engine {

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask) {
    std::vector<Collider*> found;
    if (!std::isfinite(center.x + center.y + center.z + radius) || radius < 0.0f) return found;
    WorldShape probe;
    probe.kind = WorldShape::Kind::Sphere;
    probe.center = center;
    probe.radius = radius;
    for (ShapeCollider* collider : ShapeCollider::All()) {
        const GameObject* go = collider->GetGameObject();
        if (!go || !collider->CanTouch()) continue;
        if (go->Layer() < 0 || go->Layer() > 31 || !(layerMask & (1 << go->Layer()))) continue;
        if (Overlap(probe, WorldShape::Of(*collider))) found.push_back(collider);
    }
    std::sort(found.begin(), found.end(),
              [](const Collider* a, const Collider* b) { return a->InstanceId() < b->InstanceId(); });
    return found;
}

}  // namespace engine
