#include "engine/ik/TwoBoneSolver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace engine {
namespace {

constexpr float kTiny = 1e-6f;

// The part of v square to the unit axis; zero when v lies along it.
Vector3 Across(Vector3 v, Vector3 axis) {
    const Vector3 across = v - axis * Dot(v, axis);
    return across.SqrMagnitude() > kTiny ? across.Normalized() : Vector3::Zero();
}

// Any unit direction square to the unit axis, for a chain that is straight and has no bend hint.
Vector3 AnySquare(Vector3 axis) {
    const Vector3 up = std::fabs(Dot(axis, Vector3::Up())) < 0.99f ? Vector3::Up() : Vector3::Forward();
    return Across(up, axis);
}

}  // namespace

void SolveTwoBone(const TwoBoneChain& chain, Vector3 goal, Vector3 bend) {
    if (!chain.Valid()) return;
    const Vector3 root = chain.upper->Position();
    const Vector3 middle = chain.lower->Position();
    const Vector3 end = chain.end->Position();
    const float upperLength = Distance(root, middle);
    const float lowerLength = Distance(middle, end);
    if (upperLength < kTiny || lowerLength < kTiny) return;

    const Vector3 toGoal = goal - root;
    const float goalDistance = toGoal.Magnitude();
    if (goalDistance < kTiny) return;
    const Vector3 axis = toGoal / goalDistance;
    const float reach = std::clamp(goalDistance, std::fabs(upperLength - lowerLength) + kTiny,
                                   upperLength + lowerLength - kTiny);

    Vector3 side = Across(bend, axis);
    if (side == Vector3::Zero()) side = Across(middle - root, axis);
    if (side == Vector3::Zero()) side = AnySquare(axis);

    // Law of cosines at the root: how far the middle joint stands off the line to the goal.
    const float cosRoot = std::clamp((upperLength * upperLength + reach * reach - lowerLength * lowerLength) /
                                         (2 * upperLength * reach),
                                     -1.0f, 1.0f);
    const float sinRoot = std::sqrt(std::max(0.0f, 1 - cosRoot * cosRoot));
    const Vector3 newMiddle = root + (axis * cosRoot + side * sinRoot) * upperLength;

    chain.upper->SetRotation(Quaternion::FromToRotation(middle - root, newMiddle - root) * chain.upper->Rotation());
    const Vector3 movedMiddle = chain.lower->Position();
    const Vector3 movedEnd = chain.end->Position();
    const Vector3 reached = root + axis * reach;
    chain.lower->SetRotation(Quaternion::FromToRotation(movedEnd - movedMiddle, reached - movedMiddle) *
                             chain.lower->Rotation());
}

}  // namespace engine
