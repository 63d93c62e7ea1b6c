#pragma once

#include <algorithm>
#include <cmath>

#include "engine/math/Scalar.h"
#include "engine/math/Vector2.h"

namespace engine {

/// A 3D vector in the world's left-handed frame: x right, y up, z forward.
struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vector3() = default;
    /// All three components, so that a braced pair always means a Vector2.
    constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}
    /// z = 0.
    constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y) {}

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Down() { return {0, -1, 0}; }
    static constexpr Vector3 Left() { return {-1, 0, 0}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Back() { return {0, 0, -1}; }

    /// 0 = x, 1 = y, 2 = z; throws std::out_of_range otherwise.
    float operator[](int i) const;
    float& operator[](int i);

    /// Drops z.
    constexpr Vector2 ToVector2() const { return {x, y}; }

    /// Below this length a vector has no usable direction.
    static constexpr float kMinLength = 1e-5f;

    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    /// The unit vector in this direction; the zero vector when the magnitude is below 1e-5.
    Vector3 Normalized() const;
    void Normalize() { *this = Normalized(); }

    constexpr Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }

    /// Exact component comparison.
    friend constexpr bool operator==(const Vector3&, const Vector3&) = default;
};

constexpr Vector3 operator+(Vector3 a, Vector3 b) {
    return a += b;
}
constexpr Vector3 operator-(Vector3 a, Vector3 b) {
    return a -= b;
}
constexpr Vector3 operator-(Vector3 v) {
    return {-v.x, -v.y, -v.z};
}
constexpr Vector3 operator*(Vector3 v, float s) {
    return v *= s;
}
constexpr Vector3 operator*(float s, Vector3 v) {
    return v *= s;
}
constexpr Vector3 operator/(Vector3 v, float s) {
    return v /= s;
}

constexpr float Dot(Vector3 a, Vector3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
/// The usual component formula; in the left-handed frame Cross(Up, Forward) == Right.
constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
/// Component-wise product.
constexpr Vector3 Scale(Vector3 a, Vector3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}

inline Vector3 Vector3::Normalized() const {
    const float length = Magnitude();
    return length >= kMinLength ? *this / length : Zero();
}

inline float Distance(Vector3 a, Vector3 b) {
    return (a - b).Magnitude();
}
/// t clamped to [0, 1].
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
/// Steps from current toward target by at most maxDistanceDelta without passing it.
inline Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    const Vector3 toTarget = target - current;
    const float distance = toTarget.Magnitude();
    if (distance <= maxDistanceDelta || distance == 0) return target;
    return current + toTarget * (maxDistanceDelta / distance);
}
/// Unsigned angle in degrees, [0, 180]; 0 when either vector is (near) zero.
float Angle(Vector3 from, Vector3 to);
/// Angle in degrees, positive when turning from `from` to `to` is a positive rotation about axis
/// (AngleAxis(SignedAngle(f, t, axis), axis) * f points along t when both are perpendicular to axis).
/// Seen from above, turning right about Up is positive.
float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
/// The part of v along onNormal (any length); zero when onNormal is zero.
Vector3 Project(Vector3 v, Vector3 onNormal);
/// The part of v perpendicular to planeNormal (any length).
Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
/// Mirrors direction off the plane with the unit normal inNormal.
Vector3 Reflect(Vector3 direction, Vector3 inNormal);
inline Vector3 Min(Vector3 a, Vector3 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
inline Vector3 Max(Vector3 a, Vector3 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}
/// v shortened to at most maxLength (zero for a negative maxLength).
inline Vector3 ClampMagnitude(Vector3 v, float maxLength) {
    maxLength = std::max(0.0f, maxLength);
    const float lengthSq = v.SqrMagnitude();
    if (lengthSq <= maxLength * maxLength) return v;
    return v * (maxLength / std::sqrt(lengthSq));
}
/// Turns a's direction toward b's on the great circle while blending the lengths; t clamped to [0, 1].
Vector3 Slerp(Vector3 a, Vector3 b, float t);
/// The vector form of the scalar SmoothDamp: maxSpeed limits the speed (length of velocity).
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                   float deltaTime);
/// Turns current toward target by at most maxRadiansDelta (radians) and changes its length by at
/// most maxMagnitudeDelta; a negative maxRadiansDelta turns away, at most until opposite.
Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta);

}  // namespace engine
