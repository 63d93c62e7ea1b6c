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

// Turns `bone`, whose frame is `self` under `parent`, by `turn` in the world; the frame follows.
void Turn(Transform& bone, const WorldFrame& parent, WorldFrame& self, Quaternion turn) {
    bone.SetLocalRotation(parent.LocalRotationFor(turn * self.rotation));
    self = parent.Child(bone);
}

}  // namespace

TwoBonePose TwoBonePose::Of(const TwoBoneChain& chain) {
    TwoBonePose pose;
    pose.parent = WorldFrame::Of(chain.upper->Parent());
    pose.upper = pose.parent.Child(*chain.upper);
    pose.lower = pose.upper.Child(*chain.lower);
    pose.end = pose.lower.Child(*chain.end);
    return pose;
}

void SolveTwoBone(const TwoBoneChain& chain, TwoBonePose& pose, Vector3 goal, Vector3 bend) {
    if (!chain.Valid()) return;
    const Vector3 root = pose.upper.position;
    const Vector3 middle = pose.lower.position;
    const float upperLength = Distance(root, middle);
    const float lowerLength = Distance(middle, pose.end.position);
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

    Turn(*chain.upper, pose.parent, pose.upper, Quaternion::FromToRotation(middle - root, newMiddle - root));
    pose.lower = pose.upper.Child(*chain.lower);
    pose.end = pose.lower.Child(*chain.end);
    const Vector3 reached = root + axis * reach;
    Turn(*chain.lower, pose.upper, pose.lower,
         Quaternion::FromToRotation(pose.end.position - pose.lower.position, reached - pose.lower.position));
    pose.end = pose.lower.Child(*chain.end);
}

}  // namespace engine
