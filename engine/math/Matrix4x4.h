#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

/// A 4x4 matrix for column vectors (M * v), stored column-major as OpenGL reads it.
///
/// Camera convention: view space is left-handed like the world, the camera at the origin looking
/// down +Z with +Y up and +X right. Perspective and Ortho map that space to OpenGL clip space: x and
/// y to [-1, 1] and depth near..far to [-1, 1]. No axis is mirrored, since OpenGL's normalised device
/// coordinates are left-handed too.
struct Matrix4x4 {
    /// Element (row, col) is m[col * 4 + row]. Default: identity.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static constexpr Matrix4x4 Identity() { return {}; }
    /// Scales, then rotates, then translates: Translate(position) * Rotate(rotation) * Scale(scale).
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Translate(Vector3 offset);
    static Matrix4x4 Rotate(Quaternion rotation);
    static Matrix4x4 Scale(Vector3 scale);
    /// View space to clip space; fovYDegrees is the full vertical field of view, aspect = width / height,
    /// 0 < nearPlane < farPlane.
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
    /// View space to clip space for the box [left, right] x [bottom, top] x [nearPlane, farPlane].
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane);
    /// World to view space for a camera at eye looking at target: the inverse of the camera's pose
    /// (eye, LookRotation(target - eye, up)).
    static Matrix4x4 LookAt(Vector3 eye, Vector3 target, Vector3 up);

    /// Throws std::out_of_range unless 0 <= row, col < 4.
    float operator()(int row, int col) const;
    float& operator()(int row, int col);
    Vector4 GetColumn(int col) const;
    void SetColumn(int col, Vector4 v);

    float Determinant() const;
    /// The general inverse; the zero matrix when the determinant is 0.
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;

    /// Full transform with the perspective divide (skipped when w is 0).
    Vector3 MultiplyPoint(Vector3 p) const;
    /// Affine transform: the bottom row is taken as (0, 0, 0, 1).
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    /// Direction transform: the upper 3x3 only, no translation.
    Vector3 MultiplyVector(Vector3 v) const;
};

/// a * b applies b first.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& m, Vector4 v);

}  // namespace engine
