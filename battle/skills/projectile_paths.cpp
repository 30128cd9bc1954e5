/*
 * Computes the shapes and timings of projectile flight from plain values, keeping no state between
 * calls. Curves are built upwards: Bezier from interpolations, CurvePoint chooses the degree, and
 * CurveLength samples CurvePoint. RotateAbout also serves ControlPoints, which places the points
 * such a curve bends towards.
 */
#include "battle/skills/projectile_paths.h"

#include <algorithm>
#include <cmath>

#include "platform/math/mathf.h"

namespace ProjectilePaths {

using engine::Vector3;

Vector3 RotateAbout(Vector3 v, Vector3 axis, float deg) {
    const Vector3 k = axis.Normalized();
    // A zero axis has no direction; without this return the formula would shrink v to v cos.
    if (k.SqrMagnitude() == 0.0f) return v;
    const float rad = deg * engine::Mathf::Deg2Rad;
    const float c = std::cos(rad);
    const float s = std::sin(rad);
    return v * c + Vector3::Cross(k, v) * s + k * (Vector3::Dot(k, v) * (1.0f - c));
}

// Solves distance = speed t + acceleration t^2 / 2 for t. Distance 12, speed 4 and acceleration 2
// give (sqrt(48 + 16) - 4) / 2 = 2 seconds. Zero acceleration needs its own branch because the
// formula divides by it.
float FlightTime(float distance, float speed, float acceleration) {
    if (acceleration != 0.0f)
        return (std::sqrt(2.0f * acceleration * distance + speed * speed) - speed) / acceleration;
    return distance / speed;
}

Vector3 Bezier(Vector3 p0, Vector3 p1, Vector3 p2, float t) {
    const Vector3 a = Vector3::LerpUnclamped(p0, p1, t);
    const Vector3 b = Vector3::LerpUnclamped(p1, p2, t);
    return Vector3::LerpUnclamped(a, b, t);
}

Vector3 Bezier(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const Vector3 a = Vector3::LerpUnclamped(p0, p1, t);
    const Vector3 b = Vector3::LerpUnclamped(p1, p2, t);
    const Vector3 c = Vector3::LerpUnclamped(p2, p3, t);
    return Bezier(a, b, c, t);
}

Vector3 CurvePoint(Vector3 start, Vector3 end, Vector3 m1, Vector3 m2, bool quadratic, float t) {
    return quadratic ? Bezier(start, m1, end, t) : Bezier(start, m1, m2, end, t);
}

float CurveLength(Vector3 start, Vector3 end, Vector3 m1, Vector3 m2, bool quadratic, std::int32_t chords,
                  std::vector<Vector3>* points) {
    if (points) points->clear();
    float length = 0.0f;
    Vector3 previous = start;
    // Starts at t = 0, so the first pass stores the start and adds no length, and stops one short
    // of t = 1. The closing chord below uses the exact end instead of a computed one. With 12
    // chords the last sample is at 11/12 and 13 points are stored.
    for (std::int32_t i = 0; i < chords; ++i) {
        const Vector3 p =
            CurvePoint(start, end, m1, m2, quadratic, static_cast<float>(i) / static_cast<float>(chords));
        if (points) points->push_back(p);
        length += Vector3::Distance(previous, p);
        previous = p;
    }
    length += Vector3::Distance(previous, end);
    if (points) points->push_back(end);
    return length;
}

BezierControls ControlPoints(Vector3 start, Vector3 end, Vector3 forward, Vector3 up, float factor1,
                             float height1, float factor2, float height2, float roll) {
    BezierControls out;
    const Vector3 d = end - start;
    out.foot1 = start + d * factor1;
    const Vector3 n = Vector3::Cross(d, up);
    const float nn = Vector3::Dot(n, n);
    // Drops the part of v along n, the normal of the plane holding the chord and up. A chord that
    // is parallel to up or has no length makes n zero; v then stays whole, which avoids dividing
    // by zero, and the lift below stays along up.
    const auto onPlane = [&](Vector3 v) { return nn == 0.0f ? v : v - n * (Vector3::Dot(v, n) / nn); };
    const float alpha = Vector3::Angle(onPlane(forward), onPlane(d));
    const Vector3 lift = RotateAbout(up, n, -alpha).Normalized();
    out.lift1 = lift * height1;
    out.middle1 = out.foot1 + RotateAbout(out.lift1, d, -roll);
    const Vector3 foot2 = start + d * factor2;
    // Takes its direction from lift1, sign included: heights -3 and 2 put both points on the lower
    // side. A zero height1 leaves no direction, so both points stay on the chord.
    const Vector3 lift2 = out.lift1.Normalized() * height2;
    out.middle2 = foot2 + RotateAbout(lift2, d, -roll);
    return out;
}

float ParabolaPitch(float d, float distanceToTarget, float startAngle) {
    // With startAngle 45 the full distance gives -45, clamped to -42; half of it gives -22.5, and
    // arrival gives 0. Because 1 is the first argument, std::min also returns 1 when 0 / 0 is not
    // a number.
    const float ratio = std::min(1.0f, d / distanceToTarget);
    const float pitch = -(ratio * startAngle);
    const float lo = 3.0f - startAngle;
    const float hi = startAngle - 3.0f;
    // Written out because std::clamp is undefined for crossed bounds, which occur below 3 degrees:
    // startAngle 2 gives lo 1 and hi -1, and 1 is returned.
    if (pitch < lo) return lo;
    if (pitch > hi) return hi;
    return pitch;
}

Vector3 OrbitCentre(Vector3 start, Vector3 target) {
    return {(start.x + target.x) / 2.0f, target.y, (start.z + target.z) / 2.0f};
}

// One quaternion turns both the offset from the centre and the facing, so the facing keeps its
// angle to the orbit.
void RotateAroundUp(Vector3& position, engine::Quaternion& rotation, Vector3 centre, float deg) {
    const engine::Quaternion q = engine::Quaternion::AngleAxis(deg, Vector3::Up());
    position = centre + q * (position - centre);
    rotation = q * rotation;
}

std::int32_t WrappingCombination(std::int32_t max, std::int32_t index) {
    if (index < 0) return 0;
    // Innermost C(max - index, 0) = 1, then outwards; the product wraps, the division truncates.
    std::int32_t r = 1;
    // For max 5 and index 2, r goes 1, 4, then 4 x 5 / 2 = 10. Before any wrap, r is itself a
    // binomial after each pass, so the division leaves no remainder. The product is formed
    // unsigned because signed overflow is undefined.
    for (std::int32_t k = 1; k <= index; ++k) {
        const std::uint32_t factor = static_cast<std::uint32_t>(max) - static_cast<std::uint32_t>(index) +
                                     static_cast<std::uint32_t>(k);
        const auto product = static_cast<std::int32_t>(factor * static_cast<std::uint32_t>(r));
        r = product / k;
    }
    return r;
}

}  // namespace ProjectilePaths
