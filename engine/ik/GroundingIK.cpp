/*
 * Fits feet to the ground by casting a ray under each one and moving it by the height difference
 * found. The plane through the skeleton root, across its up axis, serves as the level ground of
 * the animation. Bones return to their animated pose before each solve, so corrections do not add
 * up.
 */
#include "engine/ik/GroundingIK.h"

#include <cmath>

#include "engine/anim/AnimationController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/ik/TwoBoneSolver.h"
#include "engine/math/Scalar.h"
#include "engine/physics/Physics.h"

namespace engine {
namespace {

// Hind legs first; a four-legged skeleton's front legs are its arms.
constexpr HumanBone kLegBones[] = {
    HumanBone::LeftUpperLeg,  HumanBone::LeftLowerLeg,  HumanBone::LeftFoot,
    HumanBone::RightUpperLeg, HumanBone::RightLowerLeg, HumanBone::RightFoot,
    HumanBone::LeftUpperArm,  HumanBone::LeftLowerArm,  HumanBone::LeftHand,
    HumanBone::RightUpperArm, HumanBone::RightLowerArm, HumanBone::RightHand,
};

}  // namespace

void GroundingIK::Solve() {
    const int legs = quadruped ? 4 : 2;
    // Two legs bind the first 6 bones of the table, four bind all 12.
    if (!pose_.Bind(character.Get(), *gameObject(), std::span(kLegBones).first(legs * 3))) return;
    pose_.Begin();
    const float w = Clamp01(weight);
    const Transform* root = pose_.Skeleton()->transform();
    const Vector3 up = root->Up();
    for (int leg = 0; w > 0 && leg < legs; ++leg) {
        const TwoBoneChain chain{pose_.Bone(leg * 3), pose_.Bone(leg * 3 + 1), pose_.Bone(leg * 3 + 2)};
        if (!chain.Valid()) continue;
        TwoBonePose legPose = TwoBonePose::Of(chain);
        const Vector3 foot = legPose.end.position;
        const float height = Dot(foot - root->Position(), up);  // the animated lift off the ground
        // The foot projected onto the root's plane. Measuring from here instead of from the foot
        // keeps a stride's lift: a foot 0.1 up over ground 0.15 high goes to 0.25.
        const Vector3 onGround = foot - up * height;
        // The ray covers maxStep to either side of the plane: at 0.4 it starts 0.4 above and runs
        // 0.8 down. Without a hit the leg stays as animated.
        const auto hit = Physics::Raycast(onGround + up * maxStep, -up, 2 * maxStep, layers);
        if (!hit) continue;
        const float step = Clamp(Dot(hit->point - onGround, up), -maxStep, maxStep);
        if (std::fabs(step) < 1e-4f) continue;
        // Passing the animated thigh direction keeps the knee bending the way it did.
        SolveTwoBone(chain, legPose, foot + up * (step * w), legPose.lower.position - legPose.upper.position);
    }
    pose_.End();
}

void GroundingIK::OnDisable() {
    IKComponent::OnDisable();
    pose_.Restore();
}

void GroundingIK::Register(Registry& r) {
    r.Component<GroundingIK, IKComponent>("GroundingIK")
        .Field("character", &GroundingIK::character)
        .Field("quadruped", &GroundingIK::quadruped)
        .Field("maxStep", &GroundingIK::maxStep)
        .Field("layers", &GroundingIK::layers);
}

}  // namespace engine
