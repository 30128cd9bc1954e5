#pragma once

// 4x4 float matrix stored column-major like the engine: m[row + 4 * column], so the memory
// order is m00 m10 m20 m30 m01 ... Points are column vectors: MultiplyPoint(v) == M * v.
// An aggregate of 16 floats; Matrix4x4{} is the zero matrix, use Identity() for identity.

#include <stdexcept>

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"

namespace engine {

struct Matrix4x4 {
    float m[16] = {};

    static constexpr Matrix4x4 Zero() { return {}; }
    static constexpr Matrix4x4 Identity() {
        Matrix4x4 r{};
        r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
        return r;
    }
    // Columns given as four vectors.
    static constexpr Matrix4x4 FromColumns(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3) {
        return {
            {c0.x, c0.y, c0.z, c0.w, c1.x, c1.y, c1.z, c1.w, c2.x, c2.y, c2.z, c2.w, c3.x, c3.y, c3.z, c3.w}};
    }

    // Element at (row, column), each 0..3; out_of_range otherwise.
    float Get(int row, int column) const { return m[Index(row, column)]; }
    void Set(int row, int column, float value) { m[Index(row, column)] = value; }
    float& operator()(int row, int column) { return m[Index(row, column)]; }
    float operator()(int row, int column) const { return m[Index(row, column)]; }

    Vector4 GetColumn(int column) const;
    Vector4 GetRow(int row) const;
    void SetColumn(int column, Vector4 v);
    void SetRow(int row, Vector4 v);

    // Translation, then rotation, then scale applied to a point: T * R * S.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    void SetTRS(Vector3 position, Quaternion rotation, Vector3 scale) {
        *this = TRS(position, rotation, scale);
    }
    static Matrix4x4 Translate(Vector3 v);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 v);

    float Determinant() const;
    // The zero matrix when this matrix is singular.
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;
    bool IsIdentity() const;
    // Rotation part of a TRS matrix.
    Quaternion Rotation() const;
    // Scale part of a TRS matrix (column lengths; the sign of a mirror is not recovered).
    Vector3 LossyScale() const;

    // Full projective transform: divides by the resulting w.
    Vector3 MultiplyPoint(Vector3 point) const;
    // Affine transform (ignores the last row): the fast form for TRS matrices.
    Vector3 MultiplyPoint3x4(Vector3 point) const;
    // Direction transform: no translation.
    Vector3 MultiplyVector(Vector3 vector) const;

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& a, Vector4 v);
    // Exact element compare.
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);
    friend bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }

private:
    static int Index(int row, int column) {
        if (row < 0 || row > 3 || column < 0 || column > 3) throw std::out_of_range("Invalid matrix index!");
        return row + column * 4;
    }
};

}  // namespace engine
