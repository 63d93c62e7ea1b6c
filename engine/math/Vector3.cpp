#include "engine/math/Vector3.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/math/Quaternion.h"
#include "engine/math/Scalar.h"
#include "engine/math/detail/CheckIndex.h"
#include "engine/math/detail/SmoothDampStep.h"

namespace engine {

namespace {

constexpr float kMinLength = Vector3::kMinLength;

// Turns the unit vector from by degrees about the axis of the shortest rotation from it to the unit
// vector to.
Vector3 TurnToward(Vector3 from, Vector3 to, float degrees) {
    float angle = 0;
    Vector3 axis;
    Quaternion::FromToRotation(from, to).ToAngleAxis(angle, axis);
    return Quaternion::AngleAxis(degrees, axis) * from;
}

}  // namespace

float Vector3::operator[](int i) const {
    return const_cast<Vector3&>(*this)[i];
}

float& Vector3::operator[](int i) {
    detail::CheckIndex("Vector3", i, 3);
    return i == 0 ? x : (i == 1 ? y : z);
}

// atan2 of |cross| and dot, in double so that squaring cannot overflow: unlike acos of the cosine it
// keeps full precision near 0 and 180 degrees, and it is never out of range.
float Angle(Vector3 from, Vector3 to) {
    const double ax = from.x, ay = from.y, az = from.z;
    const double bx = to.x, by = to.y, bz = to.z;
    const double lengths = std::sqrt((ax * ax + ay * ay + az * az) * (bx * bx + by * by + bz * bz));
    if (lengths < 1e-15) return 0;
    const double cx = ay * bz - az * by, cy = az * bx - ax * bz, cz = ax * by - ay * bx;
    const double crossLength = std::sqrt(cx * cx + cy * cy + cz * cz);
    return float(std::atan2(crossLength, ax * bx + ay * by + az * bz) * (180.0 / std::numbers::pi));
}

float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    return Angle(from, to) * Sign(Dot(axis, Cross(from, to)));
}

Vector3 Project(Vector3 v, Vector3 onNormal) {
    const float lengthSq = onNormal.SqrMagnitude();
    if (lengthSq < kEpsilon) return Vector3::Zero();
    return onNormal * (Dot(v, onNormal) / lengthSq);
}

Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    return v - Project(v, planeNormal);
}

Vector3 Reflect(Vector3 direction, Vector3 inNormal) {
    return direction - inNormal * (2 * Dot(inNormal, direction));
}

Vector3 Slerp(Vector3 a, Vector3 b, float t) {
    t = Clamp01(t);
    const float lengthA = a.Magnitude();
    const float lengthB = b.Magnitude();
    if (lengthA < kMinLength || lengthB < kMinLength) return LerpUnclamped(a, b, t);
    const Vector3 dirA = a / lengthA;
    const Vector3 dirB = b / lengthB;
    return TurnToward(dirA, dirB, Angle(dirA, dirB) * t) * LerpUnclamped(lengthA, lengthB, t);
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                   float deltaTime) {
    return detail::SmoothDampStep(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta) {
    const float lengthC = current.Magnitude();
    const float lengthT = target.Magnitude();
    if (lengthC < kMinLength || lengthT < kMinLength) return MoveTowards(current, target, maxMagnitudeDelta);
    const Vector3 dirC = current / lengthC;
    const Vector3 dirT = target / lengthT;
    const float angle = Angle(dirC, dirT);
    // Two equal directions give no plane to turn in, so they do not turn (not even away).
    const Vector3 dir =
        angle > 0 ? TurnToward(dirC, dirT, Clamp(maxRadiansDelta * kRad2Deg, angle - 180, angle)) : dirC;
    return dir * MoveTowards(lengthC, lengthT, maxMagnitudeDelta);
}

}  // namespace engine
