#include "platform/math/quaternion.h"

namespace engine {

namespace {

// Below this cos(pitch) the yaw and roll axes line up (gimbal lock) and only their sum is
// known: the roll is set to 0 at an error of at most about this many radians.
constexpr float kGimbalCosPitch = 1e-6f;

float WrapDegrees(float deg) {
    if (deg < 0.0f) deg += 360.0f;
    if (deg >= 360.0f) deg -= 360.0f;
    return deg + 0.0f;  // no -0
}

// Rotation from an orthonormal basis given as the columns right, up, forward.
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
    float m00 = r.x, m10 = r.y, m20 = r.z;
    float m01 = u.x, m11 = u.y, m21 = u.z;
    float m02 = f.x, m12 = f.y, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;  // 4w
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;  // 4x
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;  // 4y
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;  // 4z
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // Closed form of AngleAxis(y, Up) * AngleAxis(x, Right) * AngleAxis(z, Forward).
    float hx = xDeg * Mathf::Deg2Rad * 0.5f;
    float hy = yDeg * Mathf::Deg2Rad * 0.5f;
    float hz = zDeg * Mathf::Deg2Rad * 0.5f;
    float sx = std::sin(hx), cx = std::cos(hx);
    float sy = std::sin(hy), cy = std::cos(hy);
    float sz = std::sin(hz), cz = std::cos(hz);
    return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
            cy * cx * cz + sy * sx * sz};
}

Vector3 Quaternion::EulerAngles() const {
    Quaternion q = Normalize(*this);
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    // Entries of the rotation matrix R = Ry * Rx * Rz; R12 = -sin(pitch).
    float sinPitch = 2.0f * (wx - yz);
    float r02 = 2.0f * (xz + wy);
    float r22 = 1.0f - 2.0f * (xx + yy);
    float cosPitch = std::sqrt(r02 * r02 + r22 * r22);
    float pitch = std::atan2(sinPitch, cosPitch);
    float r00 = 1.0f - 2.0f * (yy + zz);
    float r01 = 2.0f * (xy - wz);
    float yaw;
    float roll = 0.0f;
    if (cosPitch > kGimbalCosPitch) {
        yaw = std::atan2(r02, r22);
        // Roll from the first row of Ry(yaw)^T * R = Rx * Rz, which stays well conditioned near
        // +-90 pitch where r02 and r22 (and so the yaw) lose precision: the roll absorbs it.
        float r20 = 2.0f * (xz - wy);
        float r21 = 2.0f * (yz + wx);
        float sb = std::sin(yaw);
        float cb = std::cos(yaw);
        roll = std::atan2(sb * r21 - cb * r01, cb * r00 - sb * r20);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis; keep it all in yaw.
        yaw = std::atan2(sinPitch > 0.0f ? r01 : -r01, r00);
    }
    return {WrapDegrees(pitch * Mathf::Rad2Deg), WrapDegrees(yaw * Mathf::Rad2Deg),
            WrapDegrees(roll * Mathf::Rad2Deg)};
}

Quaternion Quaternion::AngleAxis(float angleDeg, Vector3 axis) {
    float mag = axis.Magnitude();
    if (mag <= Vector3::kNormalizeEpsilon) return Identity();
    float half = angleDeg * Mathf::Deg2Rad * 0.5f;
    Vector3 n = axis / mag;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

void Quaternion::ToAngleAxis(float& angleDeg, Vector3& axis) const {
    Quaternion q = Normalize(*this);
    if (q.w < 0.0f) q = {-q.x, -q.y, -q.z, -q.w};  // report the short way round, 0..180
    float w = Mathf::Min(q.w, 1.0f);
    angleDeg = 2.0f * std::acos(w) * Mathf::Rad2Deg;
    float s = std::sqrt(1.0f - w * w);
    if (s < 1e-6f) {
        axis = Vector3::Right();
        angleDeg = 0.0f;
    } else {
        axis = Vector3{q.x / s, q.y / s, q.z / s};
    }
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) return Identity();
    Vector3 r = Vector3::Cross(upwards.Normalized(), f).Normalized();
    // Up along (or zero) the view: no roll can be read from it, take the shortest turn.
    if (r.SqrMagnitude() == 0.0f) return FromToRotation(Vector3::Forward(), f);
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 fromDirection, Vector3 toDirection) {
    Vector3 from = fromDirection.Normalized();
    Vector3 to = toDirection.Normalized();
    if (from.SqrMagnitude() == 0.0f || to.SqrMagnitude() == 0.0f) return Identity();
    float d = Vector3::Dot(from, to);
    if (d >= 1.0f - kEqualDotEpsilon) return Identity();
    if (d <= -1.0f + kEqualDotEpsilon) {
        // Half a turn about any axis at right angles to from.
        Vector3 axis = Vector3::Cross(Vector3::Right(), from);
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), from);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(from, to);
    return Normalize({c.x, c.y, c.z, 1.0f + d});  // half-angle form of (axis, angle)
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    float dot = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    return dot > 1.0f - kEqualDotEpsilon ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Inverse(Quaternion q) {
    float n = Dot(q, q);
    if (n == 0.0f) return q;
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Normalize(Quaternion q) {
    float mag = std::sqrt(Dot(q, q));
    if (mag < Mathf::Epsilon) return Identity();
    return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float cosom = Dot(a, b);
    if (cosom < 0.0f) {  // the short way round
        b = {-b.x, -b.y, -b.z, -b.w};
        cosom = -cosom;
    }
    float wa;
    float wb;
    if (cosom > 0.9999f) {
        // Nearly the same rotation: sin(theta) is too small to divide by.
        wa = 1.0f - t;
        wb = t;
    } else {
        float theta = std::acos(cosom);
        float sinTheta = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    float wa = 1.0f - t;
    return Normalize({a.x * wa + b.x * t, a.y * wa + b.y * t, a.z * wa + b.z * t, a.w * wa + b.w * t});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f || maxDegreesDelta >= angle) return to;  // within reach: land on it exactly
    return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

}  // namespace engine
