#pragma once

#include "engine/math/Vector3.h"

namespace engine {

/// A rotation as a unit quaternion. Hamilton products; a vector is rotated as q v q^-1, so a positive
/// angle about an axis turns counter-clockwise when looking from the axis tip toward the origin. In the
/// left-handed world that means: +90 about Up turns Forward to Right, +90 about Right pitches Forward
/// down, +90 about Forward turns Right to Up. Angles in the API are degrees.
struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
    /// Rotates about the world's Z axis by z, then X by x, then Y by y:
    /// AngleAxis(y, Up) * AngleAxis(x, Right) * AngleAxis(z, Forward).
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 degrees);
    /// Identity for a zero axis; the axis need not be unit length.
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    /// The rotation whose +Z points along forward and whose +Y is as close to up as possible.
    /// Identity for a zero forward; when forward is parallel to up (or up is zero) the shortest turn
    /// from +Z to forward, so straight up or down pitches without yaw.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    /// The shortest rotation turning from's direction into to's; identity if either is zero. Opposite
    /// vectors turn half a circle about the axis perpendicular to from that is closest to Up.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    /// Euler angles (x, y, z) with Euler(EulerAngles()) == *this, each in [0, 360); x is in
    /// [0, 90] or [270, 360). At x = 90 or 270 the yaw goes into y and z is 0.
    Vector3 EulerAngles() const;
    /// Unit length; identity when the norm is (near) zero.
    Quaternion Normalized() const;
    /// degrees in [0, 360]; the axis is unit length, Right for a rotation by 0.
    void ToAngleAxis(float& degrees, Vector3& axis) const;

    /// Exact component comparison: q and -q are the same rotation but compare unequal (use Angle).
    friend constexpr bool operator==(const Quaternion&, const Quaternion&) = default;
};

/// a * b applies b first, then a.
inline Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
/// Rotates v by the unit quaternion q.
/// q v q^-1 expanded for a unit q: v + w t + u x t with u the vector part and t = 2 u x v.
inline Vector3 operator*(Quaternion q, Vector3 v) {
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = Cross(u, v) * 2;
    return v + t * q.w + Cross(u, t);
}

inline float Dot(Quaternion a, Quaternion b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}
inline Quaternion Inverse(Quaternion q) {
    const float normSq = Dot(q, q);
    if (normSq < kEpsilon) return {-q.x, -q.y, -q.z, q.w};
    const float s = 1 / normSq;
    return {-q.x * s, -q.y * s, -q.z * s, q.w * s};
}
inline Quaternion Quaternion::Normalized() const {
    const float normSq = Dot(*this, *this);
    if (normSq < kEpsilon) return Identity();
    const float s = 1 / std::sqrt(normSq);
    return {x * s, y * s, z * s, w * s};
}
/// The angle in degrees, [0, 180], of the smallest rotation from a to b.
float Angle(Quaternion a, Quaternion b);
/// Spherical interpolation along the shorter way; t clamped to [0, 1].
Quaternion Slerp(Quaternion a, Quaternion b, float t);
Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
/// Normalised linear interpolation along the shorter way; t clamped to [0, 1]. Cheaper than Slerp,
/// not constant speed.
Quaternion Lerp(Quaternion a, Quaternion b, float t);
/// Turns from toward to by at most maxDegreesDelta without passing it.
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

}  // namespace engine
