/*
 * Answers ray queries by testing the registered colliders one after another, and holds the gravity
 * vector and the pairs of colliders set to ignore each other. A query turns down a zero direction
 * or an unusable length, then hands a callback to ForEachRayHit, which filters by layer, runs the
 * test for the collider's kind and reports at most one distance per collider. The callbacks keep
 * the nearest hit, all hits, or as many as the caller's buffer holds, and all rank by distance and
 * then by instance id. The ray queries do not consult the ignored pairs.
 */
#include "platform/physics/physics.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/mesh.h"

namespace engine {
namespace {

// Slab test in the box's local space; the affine map keeps the ray's parameter, so the answer is
// the world distance along the (unit) world ray.
std::optional<float> HitBox(const BoxCollider& box, const Ray& ray) {
    const Transform* t = box.GetTransform();
    const Matrix4x4& toLocal = t->WorldToLocalMatrix();
    const Vector3 origin = toLocal.MultiplyPoint3x4(ray.Origin());
    const Vector3 direction = toLocal.MultiplyVector(ray.Direction());
    const Vector3 half = box.Size() * 0.5f;
    const Vector3 lo = box.Center() - half;
    const Vector3 hi = box.Center() + half;
    // Starting at 0 rather than minus infinity makes a ray that begins inside hit at 0 and drops a
    // box wholly behind the origin, whose leave is negative.
    float enter = 0.0f;
    float leave = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        const float o = origin[axis];
        const float d = direction[axis];
        // A ray parallel to this pair of faces never crosses them, so it misses unless it already
        // runs between them. Dividing here could give 0/0 when the origin lies on a face.
        if (d == 0.0f) {
            if (o < lo[axis] || o > hi[axis]) return std::nullopt;
            continue;
        }
        float a = (lo[axis] - o) / d;
        float b = (hi[axis] - o) / d;
        // With a negative direction the far face's plane comes first in the formula. For faces at
        // -1 and 1, origin 3 and direction -1, a is 4 and b is 2; swapped, the ray enters at 2 and
        // leaves at 4.
        if (a > b) std::swap(a, b);
        enter = std::max(enter, a);
        leave = std::min(leave, b);
        if (enter > leave) return std::nullopt;
    }
    return enter;
}

// Solves t*t + 2*b*t + c = 0 for the nearer root, which needs a unit direction. From 5 away,
// straight at a sphere of radius 2: b = -5, c = 21, disc = 4, so the hit is at 5 - 2 = 3. From
// inside, the nearer root is negative and becomes 0.
std::optional<float> HitSphere(const SphereCollider& sphere, const Ray& ray) {
    const Transform* t = sphere.GetTransform();
    const Vector3 scale = t->LossyScale();
    // The largest axis scale sets the radius, so the collider stays a sphere under uneven scale.
    const float radius =
        sphere.Radius() * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    const Vector3 center = t->TransformPoint(sphere.Center());
    const Vector3 m = ray.Origin() - center;
    const float b = Vector3::Dot(m, ray.Direction());
    const float c = Vector3::Dot(m, m) - radius * radius;
    if (c > 0.0f && b > 0.0f) return std::nullopt;  // outside and pointing away
    const float disc = b * b - c;
    if (disc < 0.0f) return std::nullopt;
    return std::max(0.0f, -b - std::sqrt(disc));
}

// Entering distance of a ray from outside into a sphere, if it reaches it.
std::optional<float> EnterSphere(Vector3 center, float radius, const Ray& ray) {
    // Needs no clamp to 0 because HitCapsule has already answered for origins inside the capsule,
    // and so inside either cap's sphere.
    const Vector3 m = ray.Origin() - center;
    const float b = Vector3::Dot(m, ray.Direction());
    const float c = Vector3::Dot(m, m) - radius * radius;
    const float disc = b * b - c;
    if (b > 0.0f || disc < 0.0f) return std::nullopt;
    return -b - std::sqrt(disc);
}

// A capsule is the points within radius of the segment a..b: a ray starting inside hits at 0;
// from outside, the first of the body (an open cylinder between the end planes) and the two caps.
std::optional<float> HitCapsule(const CapsuleCollider& capsule, const Ray& ray) {
    const Transform* t = capsule.GetTransform();
    // A direction outside 0 to 2 falls back to the y axis.
    const int axis = capsule.Direction() >= 0 && capsule.Direction() <= 2 ? capsule.Direction() : 1;
    const Vector3 scale = t->LossyScale();
    const float across = std::max(std::fabs(scale[(axis + 1) % 3]), std::fabs(scale[(axis + 2) % 3]));
    const float radius = capsule.Radius() * across;
    // Height counts the caps, so half reaches from the middle to a cap's centre: height 2 and
    // radius 0.5 at scale 1 give 0.5. A capsule no taller than its diameter gives 0, which makes a
    // and b meet and leaves a sphere.
    const float half = std::max(0.0f, capsule.Height() * std::fabs(scale[axis]) * 0.5f - radius);
    Vector3 local{};
    local[axis] = 1.0f;
    const Vector3 center = t->TransformPoint(capsule.Center());
    // Only the rotation is applied, since half already includes the scale.
    const Vector3 dir = (t->Rotation() * local).Normalized();
    const Vector3 a = center - dir * half;
    const Vector3 b = center + dir * half;

    const Vector3 ab = b - a;
    const Vector3 ao = ray.Origin() - a;
    const float abab = Vector3::Dot(ab, ab);
    // Parameter of the segment's point nearest to the origin; a segment of no length uses a and
    // avoids dividing by 0.
    const float along = abab > 0.0f ? Mathf::Clamp01(Vector3::Dot(ao, ab) / abab) : 0.0f;
    if ((ao - ab * along).SqrMagnitude() <= radius * radius) return 0.0f;

    std::optional<float> best;
    const auto take = [&](std::optional<float> d) {
        if (d && (!best || *d < *best)) best = d;
    };
    // Whole spheres are tested, not half caps. The part of a sphere buried in the body cannot win
    // wrongly, because a ray from outside meets the capsule's surface before it gets there.
    take(EnterSphere(a, radius, ray));
    take(EnterSphere(b, radius, ray));
    if (abab > 0.0f) {
        const Vector3 d = ray.Direction();
        const float abd = Vector3::Dot(ab, d);
        const float abao = Vector3::Dot(ab, ao);
        // The quadratic for the endless cylinder, multiplied through by abab so that ab needs no
        // normalizing. With a = (0,0,0), b = (0,2,0), radius 1 and a ray from (5,1,0) along -x: qa
        // = 4, qb = -20, qc = 96, disc = 16, so enter = (20 - 4) / 4 = 4. A ray parallel to the
        // axis has qa = 0 and can meet only the caps.
        const float qa = abab - abd * abd;
        const float qb = abab * Vector3::Dot(d, ao) - abao * abd;
        const float qc = abab * Vector3::Dot(ao, ao) - abao * abao - radius * radius * abab;
        const float disc = qb * qb - qa * qc;
        if (qa > 0.0f && disc >= 0.0f) {
            const float enter = (-qb - std::sqrt(disc)) / qa;
            // Position along the axis, also scaled by abab: 0 is the plane through a, abab the one
            // through b. Entries beyond them belong to the caps.
            const float y = abao + enter * abd;
            if (enter >= 0.0f && y > 0.0f && y < abab) take(enter);
        }
    }
    return best;
}

// The casts are unchecked, so GetShape must agree with the collider's real class. A new shape
// needs its own case here, or rays pass through it.
std::optional<float> HitCollider(const ShapeCollider& collider, const Ray& ray) {
    switch (collider.GetShape()) {
        case ShapeCollider::Shape::Box:
            return HitBox(static_cast<const BoxCollider&>(collider), ray);
        case ShapeCollider::Shape::Sphere:
            return HitSphere(static_cast<const SphereCollider&>(collider), ray);
        case ShapeCollider::Shape::Capsule:
            return HitCapsule(static_cast<const CapsuleCollider&>(collider), ray);
    }
    return std::nullopt;
}

// The nearest front face of the collider's mesh in world space (Moller-Trumbore); a face is front
// when its triangle turns clockwise as the ray sees it.
std::optional<float> HitMesh(const MeshCollider& collider, const Ray& ray) {
    // Unlike the shapes, a mesh has no inside: a ray starting within a closed mesh whose faces
    // turn outward is not stopped on its way out.
    const Mesh* mesh = collider.SharedMesh().get();
    if (!mesh) return std::nullopt;
    const Matrix4x4& toWorld = collider.GetTransform()->LocalToWorldMatrix();
    const auto& vertices = mesh->Vertices();
    const auto& triangles = mesh->Triangles();
    const Vector3 o = ray.Origin();
    const Vector3 d = ray.Direction();
    std::optional<float> best;
    // Indices left over after the last full triple are ignored.
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const Vector3 a = toWorld.MultiplyPoint3x4(vertices[triangles[t]]);
        const Vector3 b = toWorld.MultiplyPoint3x4(vertices[triangles[t + 1]]);
        const Vector3 c = toWorld.MultiplyPoint3x4(vertices[triangles[t + 2]]);
        const Vector3 e1 = b - a;
        const Vector3 e2 = c - a;
        // Winding is judged after the transform to world space, so a mirroring scale changes which
        // side is the front. This dot product is also det with its sign turned, so apart from
        // rounding the faces that remain have a positive det to divide by.
        if (Vector3::Dot(Vector3::Cross(e1, e2), d) >= 0.0f) continue;  // a back face, or edge-on
        const Vector3 p = Vector3::Cross(d, e2);
        const float det = Vector3::Dot(e1, p);
        const float inv = 1.0f / det;
        const Vector3 s = o - a;
        const float u = Vector3::Dot(s, p) * inv;
        // u and v are the weights of b and c at the crossing point, and a's weight is 1 - u - v;
        // the point is in the triangle when none of the three is negative.
        if (u < 0.0f || u > 1.0f) continue;
        const Vector3 q = Vector3::Cross(s, e1);
        const float v = Vector3::Dot(d, q) * inv;
        if (v < 0.0f || u + v > 1.0f) continue;
        const float distance = Vector3::Dot(e2, q) * inv;
        if (distance < 0.0f) continue;
        if (!best || distance < *best) best = distance;
    }
    return best;
}

// The range check comes before the shift because shifting by a negative count or by more than 31
// is undefined for a 32-bit int. Layer 8, for example, is tested against mask bit 256.
bool RayMayHit(const Collider& collider, int layerMask) {
    const GameObject* go = collider.GetGameObject();
    if (!go || !collider.CanTouch()) return false;
    return go->Layer() >= 0 && go->Layer() <= 31 && (layerMask & (1 << go->Layer()));
}

// Every collider the ray meets within maxDistance on the mask's layers: the shapes, then the
// meshes, each in its registry's order; `hit(collider, distance)` for each.
template <class Hit>
void ForEachRayHit(const Ray& ray, float maxDistance, int layerMask, Hit&& hit) {
    for (ShapeCollider* collider : ShapeCollider::All()) {
        if (!RayMayHit(*collider, layerMask)) continue;
        const std::optional<float> distance = HitCollider(*collider, ray);
        // A hit at exactly maxDistance counts.
        if (distance && !(*distance > maxDistance)) hit(collider, *distance);
    }
    for (MeshCollider* collider : MeshCollider::All()) {
        if (!RayMayHit(*collider, layerMask)) continue;
        const std::optional<float> distance = HitMesh(*collider, ray);
        if (distance && !(*distance > maxDistance)) hit(collider, *distance);
    }
}

Vector3& PhysicsGravity() {
    static Vector3 gravity = Physics::kDefaultGravity;
    return gravity;
}

// Pairs are held by instance id, not by pointer, so looking one up never touches a collider. An
// entry stays until that pair is allowed again or the whole set is cleared.
std::set<std::pair<int, int>>& IgnoredPairs() {
    static std::set<std::pair<int, int>> pairs;
    return pairs;
}

// The smaller id goes first, so the order of the arguments does not matter: ids 7 and 3 give {3,
// 7} either way. Both pointers must be non-null, which the callers check.
std::pair<int, int> IgnoredKey(const Collider* a, const Collider* b) {
    const int p = a->InstanceId(), q = b->InstanceId();
    return p < q ? std::pair{p, q} : std::pair{q, p};
}

}  // namespace

// A null collider or a collider paired with itself is passed over. Repeating a call changes
// nothing, as the set holds a pair once.
void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    if (!a || !b || a == b) return;
    if (ignore)
        IgnoredPairs().insert(IgnoredKey(a, b));
    else
        IgnoredPairs().erase(IgnoredKey(a, b));
}

bool Physics::GetIgnoreCollision(const Collider* a, const Collider* b) {
    if (!a || !b || IgnoredPairs().empty()) return false;
    return IgnoredPairs().count(IgnoredKey(a, b)) != 0;
}

void Physics::ClearIgnoredCollisions() {
    IgnoredPairs().clear();
}

Vector3 Physics::Gravity() {
    return PhysicsGravity();
}

void Physics::SetGravity(Vector3 gravity) {
    PhysicsGravity() = gravity;
}

Transform* RaycastHit::GetTransform() const {
    return collider ? collider->GetTransform() : nullptr;
}

// The hit is reset before anything else, so after a false return it holds nothing from an earlier
// query. The negated comparison turns down a NaN maxDistance along with negative ones.
bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    hit = {};
    if (ray.Direction() == Vector3::Zero() || !(maxDistance >= 0.0f)) return false;
    bool found = false;
    ForEachRayHit(ray, maxDistance, layerMask, [&](Collider* collider, float distance) {
        // Equal distances are common, since a ray starting inside several shapes hits them all at
        // 0. The lower instance id then wins, which keeps the answer independent of registry order
        // and equal to the first entry of RaycastAll.
        const bool nearer = !found || distance < hit.distance ||
                            (distance == hit.distance && collider->InstanceId() < hit.collider->InstanceId());
        if (!nearer) return;
        found = true;
        hit = {collider, ray.GetPoint(distance), distance};
    });
    return found;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    RaycastHit hit;
    return Raycast(ray, hit, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    if (ray.Direction() == Vector3::Zero() || !(maxDistance >= 0.0f)) return hits;
    ForEachRayHit(ray, maxDistance, layerMask, [&](Collider* collider, float distance) {
        hits.push_back({collider, ray.GetPoint(distance), distance});
    });
    // Breaking ties by id matters because std::sort does not keep equal elements in their order.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->InstanceId() < b.collider->InstanceId();
    });
    return hits;
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance,
                             int layerMask) {
    // An empty buffer must leave here, because keep reads results[count - 1] once the buffer is
    // full.
    if (results.empty() || ray.Direction() == Vector3::Zero() || !(maxDistance >= 0.0f)) return 0;
    const auto nearer = [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->InstanceId() < b.collider->InstanceId();
    };
    // The buffer stays sorted: a nearer hit than the farthest kept takes its place and moves up.
    std::size_t count = 0;
    // Ends with the same hits as the front of RaycastAll's list, without allocating for them. With
    // room for two and hits at 5, 3 and 4, the buffer goes [5], [3, 5], then 4 replaces 5 to give
    // [3, 4]. Entries past the returned count keep what the caller had there.
    const auto keep = [&](Collider* collider, float distance) {
        const RaycastHit hit{collider, ray.GetPoint(distance), distance};
        if (count < results.size()) {
            results[count++] = hit;
        } else if (nearer(hit, results[count - 1])) {
            results[count - 1] = hit;
        } else {
            return;
        }
        // Only the entry just written can be out of place, so it moves forward until its neighbour
        // is nearer.
        for (std::size_t i = count - 1; i > 0 && nearer(results[i], results[i - 1]); --i)
            std::swap(results[i], results[i - 1]);
    };
    ForEachRayHit(ray, maxDistance, layerMask, keep);
    return static_cast<int>(count);
}

}  // namespace engine
