#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Scalar.h"

namespace engine {

namespace {

// Below this cosine of the pitch (within about 0.03 degrees of straight up or down) the pitch counts as
// exactly 90: there float rounding makes yaw and roll about as uncertain as merging them costs.
constexpr float kPoleCosine = 5e-4f;

Quaternion WeightedSum(Quaternion a, float wa, Quaternion b, float wb) {
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Quaternion Scaled(Quaternion q, float s) {
    return {q.x * s, q.y * s, q.z * s, q.w * s};
}

// The rotation whose matrix has the orthonormal columns right, up, forward (Shepperd's method: the
// largest diagonal term picks the division that stays well conditioned).
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    const float m00 = right.x, m10 = right.y, m20 = right.z;
    const float m01 = up.x, m11 = up.y, m21 = up.z;
    const float m02 = forward.x, m12 = forward.y, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0) {
        const float s = std::sqrt(trace + 1) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, s / 4};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1 + m00 - m11 - m22) * 2;
        q = {s / 4, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1 + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, s / 4, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1 + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, s / 4, (m10 - m01) / s};
    }
    return q.Normalized();
}

// The unit axis perpendicular to the unit vector v that is closest to Up (Right when v is vertical).
Vector3 PerpendicularNearestUp(Vector3 v) {
    const Vector3 axis = ProjectOnPlane(Vector3::Up(), v).Normalized();
    return axis == Vector3::Zero() ? Vector3::Right() : axis;
}

float WrapDegrees(float degrees) {
    return Repeat(degrees, 360.0f);
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    return AngleAxis(y, Vector3::Up()) * AngleAxis(x, Vector3::Right()) * AngleAxis(z, Vector3::Forward());
}

Quaternion Quaternion::Euler(Vector3 degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 n = axis.Normalized();
    if (n == Vector3::Zero()) return Identity();
    const float half = degrees * kDeg2Rad / 2;
    const Vector3 v = n * std::sin(half);
    return {v.x, v.y, v.z, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.Normalized();
    if (f == Vector3::Zero()) return Identity();
    const Vector3 right = Cross(up, f).Normalized();
    if (right == Vector3::Zero()) return FromToRotation(Vector3::Forward(), f);
    return FromBasis(right, Cross(f, right), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a == Vector3::Zero() || b == Vector3::Zero()) return Identity();
    const float cosine = Dot(a, b);
    if (cosine < -0.999999f) return AngleAxis(180, PerpendicularNearestUp(a));
    // (a x b, 1 + a.b) is the half-angle rotation scaled by 2 cos(angle / 2).
    const Vector3 axis = Cross(a, b);
    return Quaternion{axis.x, axis.y, axis.z, 1 + cosine}.Normalized();
}

// Inverts Euler's R = Ry Rx Rz through its matrix: m12 = -sin x, (m02, m22) = cos x (sin y, cos y),
// (m10, m11) = cos x (sin z, cos z); at the poles (m00, -m20) = (cos y', sin y') with y' = y -+ z.
Vector3 Quaternion::EulerAngles() const {
    const Matrix4x4 r = Matrix4x4::Rotate(Normalized());
    const float sinPitch = -r(1, 2);
    const float cosPitch = std::hypot(r(1, 0), r(1, 1));
    if (cosPitch < kPoleCosine) {
        const float yaw = std::atan2(-r(2, 0), r(0, 0));
        return {WrapDegrees(sinPitch > 0 ? 90.0f : -90.0f), WrapDegrees(yaw * kRad2Deg), 0};
    }
    return {WrapDegrees(std::atan2(sinPitch, cosPitch) * kRad2Deg),
            WrapDegrees(std::atan2(r(0, 2), r(2, 2)) * kRad2Deg),
            WrapDegrees(std::atan2(r(1, 0), r(1, 1)) * kRad2Deg)};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    const Quaternion n = Normalized();
    const Vector3 v{n.x, n.y, n.z};
    const float s = v.Magnitude();
    degrees = 2 * std::atan2(s, n.w) * kRad2Deg;
    axis = s > 0 ? v / s : Vector3::Right();
}

// From the relative rotation's half-angle by atan2, which stays accurate for tiny angles where acos of
// a dot product does not.
float Angle(Quaternion a, Quaternion b) {
    const Quaternion r = Inverse(a) * b;
    return 2 * std::atan2(Vector3{r.x, r.y, r.z}.Magnitude(), std::fabs(r.w)) * kRad2Deg;
}

Quaternion Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Clamp01(t));
}

Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float cosine = Dot(a, b);
    if (cosine < 0) {
        b = Scaled(b, -1);
        cosine = -cosine;
    }
    // Nearly equal rotations: sin((1 - t) h) / sin h tends to 1 - t, and the division would lose precision.
    if (cosine > 0.9995f) return WeightedSum(a, 1 - t, b, t).Normalized();
    const float half = std::acos(cosine);
    const float sinHalf = std::sin(half);
    return WeightedSum(a, std::sin((1 - t) * half) / sinHalf, b, std::sin(t * half) / sinHalf).Normalized();
}

Quaternion Lerp(Quaternion a, Quaternion b, float t) {
    t = Clamp01(t);
    if (Dot(a, b) < 0) b = Scaled(b, -1);
    return WeightedSum(a, 1 - t, b, t).Normalized();
}

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0 || maxDegreesDelta >= angle) return to;
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

}  // namespace engine
