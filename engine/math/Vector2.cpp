/*
 * Carries out the Vector2 operations that are not inline, most of them by lifting the arguments to
 * Vector3, calling the 3D overload and dropping z again. Distance, Lerp and the sign in
 * SignedAngle work on the 2D values directly.
 */
#include "engine/math/Vector2.h"

#include "engine/math/Scalar.h"
#include "engine/math/Vector3.h"

// Each operation is its 3D form in the z = 0 plane, which gives the same result to the bit.
namespace engine {

namespace {

Vector3 Lift(Vector2 v) {
    return Vector3(v);
}

}  // namespace

float Vector2::Magnitude() const {
    return Lift(*this).Magnitude();
}
Vector2 Vector2::Normalized() const {
    return Lift(*this).Normalized().ToVector2();
}
void Vector2::Normalize() {
    *this = Normalized();
}

float Distance(Vector2 a, Vector2 b) {
    return (a - b).Magnitude();
}
Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    return MoveTowards(Lift(current), Lift(target), maxDistanceDelta).ToVector2();
}

float Angle(Vector2 from, Vector2 to) {
    return Angle(Lift(from), Lift(to));
}

float SignedAngle(Vector2 from, Vector2 to) {
    // The 2D cross product gives the side: from (1, 0) to (0, 1) it is 1, so the angle is +90. For
    // exactly opposite vectors it is 0, which Sign counts as positive, giving +180.
    return Angle(from, to) * Sign(from.x * to.y - from.y * to.x);
}

Vector2 Min(Vector2 a, Vector2 b) {
    return Min(Lift(a), Lift(b)).ToVector2();
}
Vector2 Max(Vector2 a, Vector2 b) {
    return Max(Lift(a), Lift(b)).ToVector2();
}

Vector2 ClampMagnitude(Vector2 v, float maxLength) {
    return ClampMagnitude(Lift(v), maxLength).ToVector2();
}

}  // namespace engine
