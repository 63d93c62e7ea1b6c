/*
 * Poses a biped in one pass per frame: the bones go back to their animated pose, the hips move
 * toward the body target, then each arm and leg is solved as a two-bone chain. The hips come first
 * because moving them carries the limbs along, so each limb has to be measured afterwards. Each
 * effector's weights are multiplied by the component's master weight.
 */
#include "engine/ik/FullBodyBipedIK.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/ik/TwoBoneSolver.h"
#include "engine/math/Scalar.h"

namespace engine {
namespace {

// The order is an index contract with the Limb enum: hips at 0, then upper, lower and end bone per
// limb. RightLeg is 3, so its bones are 10, 11 and 12.
constexpr HumanBone kBones[] = {
    HumanBone::Hips,
    HumanBone::LeftUpperArm,  HumanBone::LeftLowerArm,  HumanBone::LeftHand,
    HumanBone::RightUpperArm, HumanBone::RightLowerArm, HumanBone::RightHand,
    HumanBone::LeftUpperLeg,  HumanBone::LeftLowerLeg,  HumanBone::LeftFoot,
    HumanBone::RightUpperLeg, HumanBone::RightLowerLeg, HumanBone::RightFoot,
};

}  // namespace

void FullBodyBipedIK::Solve() {
    if (!pose_.Bind(character.Get(), *gameObject(), kBones)) return;
    pose_.Begin();
    // Begin and End run even at weight 0, so the bones then hold their animated pose.
    if (weight > 0) {
        SolveBody();
        SolveLimb(LeftArm, leftHand, leftArm);
        SolveLimb(RightArm, rightHand, rightArm);
        SolveLimb(LeftLeg, leftFoot, leftLeg);
        SolveLimb(RightLeg, rightFoot, rightLeg);
    }
    pose_.End();
}

void FullBodyBipedIK::SolveBody() {
    Transform* hips = pose_.Bone(0);
    const Transform* target = body.target.Get();
    if (!hips || !target) return;
    const float master = Clamp01(weight);
    // With both weights at 0.5, the hips go a quarter of the way to the target.
    if (body.positionWeight > 0)
        hips->SetPosition(Lerp(hips->Position(), target->Position(), Clamp01(body.positionWeight) * master));
    if (body.rotationWeight > 0)
        hips->SetRotation(Slerp(hips->Rotation(), target->Rotation(), Clamp01(body.rotationWeight) * master));
}

void FullBodyBipedIK::SolveLimb(Limb limb, const IKEffector& effector, const IKBendConstraint& bend) {
    const Transform* target = effector.target.Get();
    const TwoBoneChain chain{pose_.Bone(1 + limb * 3), pose_.Bone(2 + limb * 3), pose_.Bone(3 + limb * 3)};
    if (!target || !chain.Valid()) return;
    const float master = Clamp01(weight);
    const float reach = Clamp01(effector.positionWeight) * master;
    const float turn = Clamp01(effector.rotationWeight) * master;
    if (reach <= 0 && turn <= 0) return;
    TwoBonePose limbPose = TwoBonePose::Of(chain);
    if (reach > 0) {
        const Vector3 root = limbPose.upper.position;
        const Vector3 goal = Lerp(limbPose.end.position, target->Position(), reach);
        // The animated direction from the limb's root to its middle joint is the default bend; the
        // bend goal pulls it toward itself.
        Vector3 direction = limbPose.lower.position - root;
        if (const Transform* goalTransform = bend.bendGoal.Get(); goalTransform && bend.weight > 0)
            direction = Lerp(direction, goalTransform->Position() - root, Clamp01(bend.weight) * master);
        SolveTwoBone(chain, limbPose, goal, direction);
    }
    // The blend is done in world space, then expressed relative to the lower bone, the frame a
    // local rotation is set in.
    if (turn > 0)
        chain.end->SetLocalRotation(
            limbPose.lower.LocalRotationFor(Slerp(limbPose.end.rotation, target->Rotation(), turn)));
}

void FullBodyBipedIK::OnDisable() {
    // Leaving the solver list comes first, then the animated pose is given back.
    IKComponent::OnDisable();
    pose_.Restore();
}

void FullBodyBipedIK::Register(Registry& r) {
    r.Component<FullBodyBipedIK, IKComponent>("FullBodyBipedIK")
        .Field("character", &FullBodyBipedIK::character)
        .Field("body", &FullBodyBipedIK::body)
        .Field("leftHand", &FullBodyBipedIK::leftHand)
        .Field("rightHand", &FullBodyBipedIK::rightHand)
        .Field("leftFoot", &FullBodyBipedIK::leftFoot)
        .Field("rightFoot", &FullBodyBipedIK::rightFoot)
        .Field("leftArm", &FullBodyBipedIK::leftArm)
        .Field("rightArm", &FullBodyBipedIK::rightArm)
        .Field("leftLeg", &FullBodyBipedIK::leftLeg)
        .Field("rightLeg", &FullBodyBipedIK::rightLeg);
}

}  // namespace engine
