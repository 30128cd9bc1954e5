/*
 * Builds, inverts, decomposes and applies column-major matrices, where element (row, col) sits at
 * m[row + col * 4]. TRS is the base for rotations, and Rotation and LossyScale read its columns
 * back. Determinant and Inverse share one set of 2x2 minors, so the singularity test and the
 * inverse rest on the same products. The point, vector and Vector4 forms differ in how they treat
 * translation and w.
 */
#include "platform/math/matrix4x4.h"

#include <cstring>

namespace engine {

Vector4 Matrix4x4::GetColumn(int column) const {
    return {Get(0, column), m[1 + column * 4], m[2 + column * 4], m[3 + column * 4]};
}

Vector4 Matrix4x4::GetRow(int row) const {
    // Get runs first, as braced initialisers are evaluated left to right, and throws on a bad row.
    // That check covers the three direct reads after it.
    return {Get(row, 0), m[row + 4], m[row + 8], m[row + 12]};
}

void Matrix4x4::SetColumn(int column, Vector4 v) {
    // The checked Set comes first, so a bad column throws before any element is written; the
    // direct writes below rely on it.
    Set(0, column, v.x);
    m[1 + column * 4] = v.y;
    m[2 + column * 4] = v.z;
    m[3 + column * 4] = v.w;
}

void Matrix4x4::SetRow(int row, Vector4 v) {
    Set(row, 0, v.x);
    m[row + 4] = v.y;
    m[row + 8] = v.z;
    m[row + 12] = v.w;
}

// Expects a unit quaternion, as q is not normalised here. Each rotation column is multiplied by
// one scale component, so scaling acts before rotation. For 90 degrees about z, q is about (0, 0,
// 0.707, 0.707), so zz and wz are about 1: m[0] becomes 0 and m[1] becomes scale.x, turning the x
// axis onto y.
Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion q, Vector3 scale) {
    // The same products as Quaternion * Vector3, so a TRS point and q * p + t agree.
    float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Matrix4x4 r{};
    r.m[0] = (1.0f - (yy + zz)) * scale.x;
    r.m[1] = (xy + wz) * scale.x;
    r.m[2] = (xz - wy) * scale.x;
    r.m[4] = (xy - wz) * scale.y;
    r.m[5] = (1.0f - (xx + zz)) * scale.y;
    r.m[6] = (yz + wx) * scale.y;
    r.m[8] = (xz + wy) * scale.z;
    r.m[9] = (yz - wx) * scale.z;
    r.m[10] = (1.0f - (xx + yy)) * scale.z;
    r.m[12] = position.x;
    r.m[13] = position.y;
    r.m[14] = position.z;
    r.m[15] = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Translate(Vector3 v) {
    Matrix4x4 r = Identity();
    r.m[12] = v.x;
    r.m[13] = v.y;
    r.m[14] = v.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    return TRS(Vector3::Zero(), q, Vector3::One());
}

Matrix4x4 Matrix4x4::Scale(Vector3 v) {
    Matrix4x4 r{};
    r.m[0] = v.x;
    r.m[5] = v.y;
    r.m[10] = v.z;
    r.m[15] = 1.0f;
    return r;
}

namespace {

// The 2x2 minors shared by the determinant and the inverse (rows 0-1 and rows 2-3).
struct Minors {
    float s0, s1, s2, s3, s4, s5;
    float c5, c4, c3, c2, c1, c0;
};

// The s values come from rows 0-1 and the c values from rows 2-3, one for each pair of columns.
// Numbering is arranged so that s[i] and c[5 - i] use complementary columns: s0 takes columns 0
// and 1, c5 takes 2 and 3.
Minors ComputeMinors(const Matrix4x4& a) {
    auto e = [&a](int r, int c) { return a.m[r + c * 4]; };
    Minors n;
    n.s0 = e(0, 0) * e(1, 1) - e(1, 0) * e(0, 1);
    n.s1 = e(0, 0) * e(1, 2) - e(1, 0) * e(0, 2);
    n.s2 = e(0, 0) * e(1, 3) - e(1, 0) * e(0, 3);
    n.s3 = e(0, 1) * e(1, 2) - e(1, 1) * e(0, 2);
    n.s4 = e(0, 1) * e(1, 3) - e(1, 1) * e(0, 3);
    n.s5 = e(0, 2) * e(1, 3) - e(1, 2) * e(0, 3);
    n.c5 = e(2, 2) * e(3, 3) - e(3, 2) * e(2, 3);
    n.c4 = e(2, 1) * e(3, 3) - e(3, 1) * e(2, 3);
    n.c3 = e(2, 1) * e(3, 2) - e(3, 1) * e(2, 2);
    n.c2 = e(2, 0) * e(3, 3) - e(3, 0) * e(2, 3);
    n.c1 = e(2, 0) * e(3, 2) - e(3, 0) * e(2, 2);
    n.c0 = e(2, 0) * e(3, 1) - e(3, 0) * e(2, 1);
    return n;
}

float DeterminantOf(const Minors& n) {
    // Laplace expansion over the top two rows; the signs depend on the column pairs. Scale (2, 3,
    // 4) gives s0 = 6 and c5 = 4, with the other products zero, hence 24.
    return n.s0 * n.c5 - n.s1 * n.c4 + n.s2 * n.c3 + n.s3 * n.c2 - n.s4 * n.c1 + n.s5 * n.c0;
}

}  // namespace

float Matrix4x4::Determinant() const {
    return DeterminantOf(ComputeMinors(*this));
}

Matrix4x4 Matrix4x4::Inverse() const {
    Minors n = ComputeMinors(*this);
    float det = DeterminantOf(n);
    // The comparison is exact, so a tiny nonzero determinant still goes on to the division.
    if (det == 0.0f) return Zero();
    float inv = 1.0f / det;
    // Each entry below is a signed cofactor, already transposed, times 1 / det. Entries in result
    // columns 0 and 1 use the c minors, columns 2 and 3 the s minors.
    auto e = [this](int r, int c) { return m[r + c * 4]; };
    Matrix4x4 r{};
    auto set = [&r](int row, int col, float v) { r.m[row + col * 4] = v; };
    set(0, 0, (e(1, 1) * n.c5 - e(1, 2) * n.c4 + e(1, 3) * n.c3) * inv);
    set(0, 1, (-e(0, 1) * n.c5 + e(0, 2) * n.c4 - e(0, 3) * n.c3) * inv);
    set(0, 2, (e(3, 1) * n.s5 - e(3, 2) * n.s4 + e(3, 3) * n.s3) * inv);
    set(0, 3, (-e(2, 1) * n.s5 + e(2, 2) * n.s4 - e(2, 3) * n.s3) * inv);
    set(1, 0, (-e(1, 0) * n.c5 + e(1, 2) * n.c2 - e(1, 3) * n.c1) * inv);
    set(1, 1, (e(0, 0) * n.c5 - e(0, 2) * n.c2 + e(0, 3) * n.c1) * inv);
    set(1, 2, (-e(3, 0) * n.s5 + e(3, 2) * n.s2 - e(3, 3) * n.s1) * inv);
    set(1, 3, (e(2, 0) * n.s5 - e(2, 2) * n.s2 + e(2, 3) * n.s1) * inv);
    set(2, 0, (e(1, 0) * n.c4 - e(1, 1) * n.c2 + e(1, 3) * n.c0) * inv);
    set(2, 1, (-e(0, 0) * n.c4 + e(0, 1) * n.c2 - e(0, 3) * n.c0) * inv);
    set(2, 2, (e(3, 0) * n.s4 - e(3, 1) * n.s2 + e(3, 3) * n.s0) * inv);
    set(2, 3, (-e(2, 0) * n.s4 + e(2, 1) * n.s2 - e(2, 3) * n.s0) * inv);
    set(3, 0, (-e(1, 0) * n.c3 + e(1, 1) * n.c1 - e(1, 2) * n.c0) * inv);
    set(3, 1, (e(0, 0) * n.c3 - e(0, 1) * n.c1 + e(0, 2) * n.c0) * inv);
    set(3, 2, (-e(3, 0) * n.s3 + e(3, 1) * n.s1 - e(3, 2) * n.s0) * inv);
    set(3, 3, (e(2, 0) * n.s3 - e(2, 1) * n.s1 + e(2, 2) * n.s0) * inv);
    return r;
}

Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 r{};
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            r.m[col + row * 4] = m[row + col * 4];
    return r;
}

bool Matrix4x4::IsIdentity() const {
    // No tolerance: a product such as M * M.Inverse() can miss by rounding and give false.
    return *this == Identity();
}

Quaternion Matrix4x4::Rotation() const {
    // Passes the z column as forward and the y column as up. LookRotation normalises them, so
    // positive scale drops out, and it rebuilds the x axis by cross product, so a mirror held in
    // the x column is not seen.
    return Quaternion::LookRotation(Vector3{m[8], m[9], m[10]}, Vector3{m[4], m[5], m[6]});
}

Vector3 Matrix4x4::LossyScale() const {
    // TRS multiplies unit axes by the scale, so a column's length is the scale's magnitude: -2
    // reads back as 2.
    return {Vector3{m[0], m[1], m[2]}.Magnitude(), Vector3{m[4], m[5], m[6]}.Magnitude(),
            Vector3{m[8], m[9], m[10]}.Magnitude()};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    float z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
    float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    // For an affine matrix w is 1 and the division changes nothing. Where w is 0 the result is not
    // finite; nothing is thrown.
    return {x / w, y / w, z / w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

// Four lanes at a time, a column of the result a vector: each lane is rounded exactly as
// a.m[row] * b0 + a.m[row + 4] * b1 + a.m[row + 8] * b2 + a.m[row + 12] * b3 left to right in
// single precision (products are not fused: the build turns contraction off).
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    typedef float Lanes __attribute__((vector_size(16)));
    Lanes column[4];
    // Copying rather than casting avoids asking for 16-byte alignment, which a plain float array
    // does not promise.
    std::memcpy(column, a.m, sizeof column);
    Matrix4x4 r;
#pragma GCC unroll 4
    for (int col = 0; col < 4; ++col) {
        const float* f = b.m + col * 4;
        // A result column is the columns of a weighted by one column of b. With a = Translate(5,
        // 0, 0) and b a scale, the last column has f = (0, 0, 0, 1), so the translation stays 5.
        const Lanes sum = column[0] * f[0] + column[1] * f[1] + column[2] * f[2] + column[3] * f[3];
        std::memcpy(r.m + col * 4, &sum, sizeof sum);
    }
    return r;
}

// Keeps the resulting w undivided, unlike MultiplyPoint.
Vector4 operator*(const Matrix4x4& a, Vector4 v) {
    const float* m = a.m;
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w,
            m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w,
            m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

// Float comparison, not bytes: 0 equals -0, and a matrix holding a NaN is unequal even to itself.
bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i)
        if (a.m[i] != b.m[i]) return false;
    return true;
}

}  // namespace engine
