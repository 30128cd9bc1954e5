#pragma once
// Ray casts against the box, sphere and capsule colliders of the running player's scene. Colliders that
// cannot touch (disabled, on an inactive object, being destroyed) are skipped, as are those whose
// object's layer is not in the mask. The nearest hit wins; at equal distances the collider made
// first (lower instance id).

#include <limits>
#include <span>
#include <vector>

#include "platform/math/ray.h"
#include "platform/math/vector3.h"

namespace engine {

class Collider;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point{};
    float distance = 0.0f;

    Transform* GetTransform() const;
};

class Physics {
public:
    Physics() = delete;

    static constexpr int kDefaultRaycastLayers = ~0;
    static constexpr Vector3 kDefaultGravity{0.0f, -9.81f, 0.0f};

    // The gravity of the dynamic bodies (the engine's project setting until a scene sets its own).
    static Vector3 Gravity();
    static void SetGravity(Vector3 gravity);

    // Contacts between the two colliders are ignored (or taken again). Kept until undone.
    static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider* a, const Collider* b);
    // Every ignored pair undone.
    static void ClearIgnoredCollisions();

    // Hits at a distance up to and including maxDistance.
    static bool Raycast(const Ray& ray, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        int layerMask = kDefaultRaycastLayers);
    static bool Raycast(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                        int layerMask = kDefaultRaycastLayers);
    // Every collider on the ray up to maxDistance in the mask, nearest first; at equal distances
    // the collider made first (lower instance id).
    static std::vector<RaycastHit> RaycastAll(const Ray& ray,
                                              float maxDistance = std::numeric_limits<float>::infinity(),
                                              int layerMask = kDefaultRaycastLayers);
    // The nearest hits of RaycastAll that fit the buffer, in its order; gives how many were written
    // (the farther ones are dropped). Allocates nothing.
    static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results,
                               float maxDistance = std::numeric_limits<float>::infinity(),
                               int layerMask = kDefaultRaycastLayers);

    // Every box, sphere and capsule collider touching the sphere (touching counts) on the mask's
    // layers, in collider order (lower instance id first). Mesh colliders are not tested.
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius,
                                                int layerMask = kDefaultRaycastLayers);
};

}  // namespace engine
