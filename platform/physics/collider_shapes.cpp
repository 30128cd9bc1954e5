#include "platform/physics/collider_shapes.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "platform/physics/primitive_colliders.h"

namespace engine {
namespace {

float MaxAbs(float x, float y) {
    return std::max(std::fabs(x), std::fabs(y));
}

Vector3 ClosestOnSegment(Vector3 p, Vector3 a, Vector3 b) {
    const Vector3 ab = b - a;
    const float abab = Vector3::Dot(ab, ab);
    if (abab <= 0.0f) return a;
    return a + ab * Mathf::Clamp01(Vector3::Dot(p - a, ab) / abab);
}

// Squared distance between segments p1..q1 and p2..q2 (the closest-points form of Ericson's
// Real-Time Collision Detection, 5.1.9).
float SegmentSegmentSqr(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2) {
    constexpr float kEps = 1e-12f;
    const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = Vector3::Dot(d1, d1), e = Vector3::Dot(d2, d2), f = Vector3::Dot(d2, r);
    float s = 0.0f, t = 0.0f;
    if (a <= kEps && e <= kEps) return r.SqrMagnitude();
    if (a <= kEps) {
        t = Mathf::Clamp01(f / e);
    } else {
        const float c = Vector3::Dot(d1, r);
        if (e <= kEps) {
            s = Mathf::Clamp01(-c / a);
        } else {
            const float b = Vector3::Dot(d1, d2);
            const float denom = a * e - b * b;
            s = denom > kEps ? Mathf::Clamp01((b * f - c * e) / denom) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = Mathf::Clamp01(-c / a);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = Mathf::Clamp01((b - c) / a);
            }
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).SqrMagnitude();
}

// A point in the box's frame (relative to its centre, along its axes).
Vector3 ToBox(const WorldShape& box, Vector3 p) {
    const Vector3 d = p - box.center;
    return {Vector3::Dot(d, box.axes[0]), Vector3::Dot(d, box.axes[1]), Vector3::Dot(d, box.axes[2])};
}

float PointBoxSqr(Vector3 local, Vector3 half) {
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float over = std::fabs(local[i]) - half[i];
        if (over > 0.0f) sum += over * over;
    }
    return sum;
}

// Whether the segment a..b (in the box frame) passes through the box.
bool SegmentCrossesBox(Vector3 a, Vector3 b, Vector3 half) {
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

// Whether the segment a..b (in the box frame) comes within sqrt(rr) of the box. The distance from a
// segment to a box is convex along the segment: a golden-section search finds its least value (a
// fixed number of steps, so the answer is the same on every run), and the segment meets the box
// when the least of the search's two last samples and the two ends is at most rr. The ends are
// sampled first: either one near enough answers at once. A segment lying wholly beyond one face
// by more than the radius answers no at once: every point the search samples lies between the
// ends as sampled (rounding keeps that order), so none is nearer than that margin.
bool SegmentMeetsBox(Vector3 a, Vector3 b, Vector3 half, float rr) {
    if (SegmentCrossesBox(a, b, half)) return true;
    const auto at = [&](float t) { return PointBoxSqr(a + (b - a) * t, half); };
    const float atStart = at(0.0f);
    // The least of the samples is the first one when that one is not a number.
    if (std::isnan(atStart)) return false;
    if (atStart <= rr) return true;
    if (at(1.0f) <= rr) return true;
    const Vector3 end = a + (b - a) * 1.0f;
    for (int i = 0; i < 3; ++i) {
        const float lo = std::min(a[i], end[i]), hi = std::max(a[i], end[i]);
        if (lo <= 0.0f && hi >= 0.0f) continue;
        const float over = std::min(std::fabs(lo), std::fabs(hi)) - half[i];
        if (over > 0.0f && over * over > rr) return false;
    }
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
    return f1 <= rr || f2 <= rr;
}

// Separating axes of two boxes: the 3 + 3 face normals and the 9 edge cross products.
bool BoxBox(const WorldShape& p, const WorldShape& q) {
    constexpr float kEps = 1e-6f;
    float r[3][3], ar[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = Vector3::Dot(p.axes[i], q.axes[j]);
            ar[i][j] = std::fabs(r[i][j]) + kEps;
        }
    const Vector3 d = q.center - p.center;
    const float t[3] = {Vector3::Dot(d, p.axes[0]), Vector3::Dot(d, p.axes[1]), Vector3::Dot(d, p.axes[2])};
    const Vector3& ha = p.half;
    const Vector3& hb = q.half;
    for (int i = 0; i < 3; ++i) {
        const float rb = hb[0] * ar[i][0] + hb[1] * ar[i][1] + hb[2] * ar[i][2];
        if (std::fabs(t[i]) > ha[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ha[0] * ar[0][j] + ha[1] * ar[1][j] + ha[2] * ar[2][j];
        const float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(tj) > ra + hb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = ha[i1] * ar[i2][j] + ha[i2] * ar[i1][j];
            const float rb = hb[j1] * ar[i][j2] + hb[j2] * ar[i][j1];
            const float tl = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::fabs(tl) > ra + rb) return false;
        }
    }
    return true;
}

}  // namespace

WorldShape WorldShape::Of(const ShapeCollider& collider) {
    const Transform* t = collider.GetTransform();
    const Vector3 scale = t->LossyScale();
    WorldShape s;
    switch (collider.GetShape()) {
        case ShapeCollider::Shape::Box: {
            const auto& box = static_cast<const BoxCollider&>(collider);
            s.kind = Kind::Box;
            s.center = t->TransformPoint(box.Center());
            const Quaternion rotation = t->Rotation();
            s.axes[0] = rotation * Vector3::Right();
            s.axes[1] = rotation * Vector3::Up();
            s.axes[2] = rotation * Vector3::Forward();
            for (int i = 0; i < 3; ++i)
                s.half[i] = std::fabs(box.Size()[i] * scale[i]) * 0.5f;
            break;
        }
        case ShapeCollider::Shape::Sphere: {
            const auto& sphere = static_cast<const SphereCollider&>(collider);
            s.kind = Kind::Sphere;
            s.center = t->TransformPoint(sphere.Center());
            s.radius = std::fabs(sphere.Radius()) * std::max(MaxAbs(scale.x, scale.y), std::fabs(scale.z));
            break;
        }
        case ShapeCollider::Shape::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(collider);
            const int axis = capsule.Direction() >= 0 && capsule.Direction() <= 2 ? capsule.Direction() : 1;
            s.kind = Kind::Capsule;
            // The scale's components by the capsule's axis and the two across it, read by place.
            const float along[3] = {scale.x, scale.y, scale.z};
            s.radius = std::fabs(capsule.Radius()) * MaxAbs(along[(axis + 1) % 3], along[(axis + 2) % 3]);
            const float half = std::max(0.0f, capsule.Height() * std::fabs(along[axis]) * 0.5f - s.radius);
            const Vector3 local{axis == 0 ? 1.0f : 0.0f, axis == 1 ? 1.0f : 0.0f, axis == 2 ? 1.0f : 0.0f};
            const Vector3 dir = (t->Rotation() * local).Normalized();
            s.center = t->TransformPoint(capsule.Center());
            s.reach = dir * half;
            s.a = s.center - s.reach;
            s.b = s.center + s.reach;
            break;
        }
    }
    return s;
}

WorldShape WorldShape::Moved(const WorldShape& before, const ShapeCollider& collider) {
    WorldShape s = before;
    s.MoveWith(collider);
    return s;
}

void WorldShape::MoveWith(const ShapeCollider& collider) {
    const Transform* t = collider.GetTransform();
    switch (collider.GetShape()) {
        case ShapeCollider::Shape::Box:
            center = t->TransformPoint(static_cast<const BoxCollider&>(collider).Center());
            break;
        case ShapeCollider::Shape::Sphere:
            center = t->TransformPoint(static_cast<const SphereCollider&>(collider).Center());
            break;
        case ShapeCollider::Shape::Capsule:
            center = t->TransformPoint(static_cast<const CapsuleCollider&>(collider).Center());
            a = center - reach;
            b = center + reach;
            break;
    }
}

Bounds WorldShape::WorldBounds() const {
    switch (kind) {
        case Kind::Box: {
            Vector3 e{};
            for (int i = 0; i < 3; ++i)
                e[i] = std::fabs(axes[0][i]) * half[0] + std::fabs(axes[1][i]) * half[1] +
                       std::fabs(axes[2][i]) * half[2];
            return Bounds{center, e};
        }
        case Kind::Sphere:
            return Bounds{center, Vector3{radius, radius, radius}};
        case Kind::Capsule: {
            const Vector3 r{radius, radius, radius};
            return Bounds::FromMinMax(Vector3::Min(a, b) - r, Vector3::Max(a, b) + r);
        }
    }
    return {};
}

bool Overlap(const WorldShape& s, const WorldShape& t) {
    using Kind = WorldShape::Kind;
    if (static_cast<int>(s.kind) > static_cast<int>(t.kind)) return Overlap(t, s);
    const float rr = s.radius + t.radius;
    switch (s.kind) {
        case Kind::Box:
            switch (t.kind) {
                case Kind::Box:
                    return BoxBox(s, t);
                case Kind::Sphere:
                    return PointBoxSqr(ToBox(s, t.center), s.half) <= t.radius * t.radius;
                case Kind::Capsule:
                    return SegmentMeetsBox(ToBox(s, t.a), ToBox(s, t.b), s.half, t.radius * t.radius);
            }
            break;
        case Kind::Sphere:
            if (t.kind == Kind::Sphere) return (s.center - t.center).SqrMagnitude() <= rr * rr;
            return (s.center - ClosestOnSegment(s.center, t.a, t.b)).SqrMagnitude() <= rr * rr;
        case Kind::Capsule:
            return SegmentSegmentSqr(s.a, s.b, t.a, t.b) <= rr * rr;
    }
    return false;
}

}  // namespace engine
