/*
 * Turns and smooths vectors over time or by a fraction. Slerp and RotateTowards split a vector
 * into length and unit direction, pass the directions to one shared helper and scale the result by
 * a length worked out separately. Vectors too short to have a direction fall back to straight-line
 * movement. The two SmoothDamp functions run the same steps in 3D and 2D and carry their state in
 * the caller's velocity.
 */
#include "platform/math/vector3.h"

namespace engine {

namespace {

// Unit directions a -> b by fraction t of the angle between them.
Vector3 SlerpDirection(Vector3 a, Vector3 b, float t) {
    float dot = Mathf::Clamp(Vector3::Dot(a, b), -1.0f, 1.0f);
    float theta = std::acos(dot) * t;
    // Taking away the part of b along a leaves the direction at right angles to a, in the plane of
    // the turn. It is zero when the two are parallel.
    Vector3 relative = (b - a * dot).Normalized();
    if (relative.SqrMagnitude() == 0.0f) {
        if (dot > 0.0f) return a;  // same direction
        // Opposite directions: any perpendicular plane will do; prefer turning about Up.
        relative = Vector3::Cross(Vector3::Up(), a).Normalized();
        if (relative.SqrMagnitude() == 0.0f) relative = Vector3::Cross(Vector3::Right(), a).Normalized();
    }
    return a * std::cos(theta) + relative * std::sin(theta);
}

}  // namespace

Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
    float magA = a.Magnitude();
    float magB = b.Magnitude();
    if (magA <= kNormalizeEpsilon || magB <= kNormalizeEpsilon) return LerpUnclamped(a, b, t);
    Vector3 dir = SlerpDirection(a / magA, b / magB, t);
    // Length changes linearly: from 2 to 4 at t = 0.5 it is 3.
    return dir * (magA + (magB - magA) * t);
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    float magCur = current.Magnitude();
    float magTar = target.Magnitude();
    if (magCur <= kNormalizeEpsilon || magTar <= kNormalizeEpsilon)
        return MoveTowards(current, target, maxMagnitudeDelta);
    Vector3 dirCur = current / magCur;
    Vector3 dirTar = target / magTar;
    float angle = std::acos(Mathf::Clamp(Dot(dirCur, dirTar), -1.0f, 1.0f));
    // Turns the step into a fraction: a quarter of pi out of half of pi is 0.5. A zero angle takes
    // 1 and avoids dividing by 0.
    float t = angle > 0.0f ? Mathf::Min(1.0f, maxRadiansDelta / angle) : 1.0f;
    float mag = Mathf::MoveTowards(magCur, magTar, maxMagnitudeDelta);
    return SlerpDirection(dirCur, dirTar, t) * mag;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    // The scalar spring of Mathf::SmoothDamp, with the speed limit on the vector's length.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x): at x = 1 both are about 0.368. With deltaTime 0 it is 1, and position
    // and velocity stay put.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 originalTo = target;
    Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;
    Vector3 temp = (currentVelocity + change * omega) * deltaTime;
    currentVelocity = (currentVelocity - temp * omega) * decay;
    Vector3 output = target + (change + temp) * decay;
    // A positive dot means the output has passed the target. Landing on it and clearing the
    // velocity stops the next call from carrying on beyond.
    if (Dot(originalTo - current, output - originalTo) > 0.0f) {
        output = originalTo;
        currentVelocity = Zero();
    }
    return output;
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    // The floor on smoothTime keeps this finite, at most about 20000.
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector2 originalTo = target;
    Vector2 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;
    Vector2 temp = (currentVelocity + change * omega) * deltaTime;
    currentVelocity = (currentVelocity - temp * omega) * decay;
    Vector2 output = target + (change + temp) * decay;
    if (Dot(originalTo - current, output - originalTo) > 0.0f) {
        output = originalTo;
        currentVelocity = Zero();
    }
    return output;
}

}  // namespace engine
