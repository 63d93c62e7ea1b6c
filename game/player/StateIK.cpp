/*
 * Switches an interaction spot's hold on a character's hands. SetIk is the centre: enabling and
 * disabling reach it unless Manual is set, ResetPose goes through it, and it is registered as an
 * operation. One call starts or stops the glide, then sets hand weights, finger posers and elbow
 * goals, each skipped when its reference is unset. The body and the glide found on the first call
 * are kept for later ones.
 */
#include "game/player/StateIK.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/ik/FullBodyBipedIK.h"
#include "engine/ik/HandPoser.h"
#include "game/player/TransformPositionLerp.h"

namespace Lume {
namespace {

// The target is assigned on switching off too. A weight whose flag is false is left as it was, so
// EffectRotation false means this spot never touches the hand's rotation weight.
void SetHand(engine::IKEffector& effector, engine::Transform* target, bool position, bool rotation, float x) {
    effector.target = target;
    if (position) effector.positionWeight = x;
    if (rotation) effector.rotationWeight = x;
}

// The pose is in place before the poser is enabled, and is cleared before it is disabled.
void SetPoser(engine::HandPoser* poser, engine::Transform* pose, bool status) {
    poser->poseRoot = status ? pose : nullptr;
    poser->SetEnabled(status);
}

// Unlike a hand's target, the bend goal is released on switching off, so the arm keeps no
// reference to this spot.
void SetBend(engine::IKBendConstraint& bend, engine::Transform* goal, bool status, float x) {
    bend.bendGoal = status ? goal : nullptr;
    bend.weight = x;
}

}  // namespace

// ResetPose returns to this pose, so it is taken before any glide has moved the spot.
void StateIK::Awake() {
    DefaultPos = transform()->Position();
    DefaultRot = transform()->Rotation();
}

void StateIK::OnEnable() {
    if (!Manual) SetIk(true);
}

void StateIK::OnDisable() {
    if (!Manual) SetIk(false);
}

// A player without a full-body IK still has the glide and the hand posers switched.
void StateIK::SetIk(bool status) {
    // The weights jump between 0 and 1 within the call; any gradual motion comes from the glide.
    const float x = status ? 1.0f : 0.0f;
    if (!m_lerp) m_lerp = GetComponent<TransformPositionLerp>();
    // Only a player spot looks for its body, and only while Body is unset; other spots need Body
    // assigned. A failed search is repeated, with its warning, on the next call.
    if (IsPlayer && !Body) {
        if (engine::AnimationController* player = PlayerAnimator("StateIK"))
            Body = player->gameObject()->GetComponentInChildren<engine::FullBodyBipedIK>(true);
        if (!Body) engine::Log::Warningf("StateIK on {}: the player has no full-body IK", gameObject()->Path());
    }
    if (TransformPositionLerp* lerp = m_lerp.Get()) lerp->StartLerp(status);
    engine::FullBodyBipedIK* body = Body.Get();
    if (body && LeftHand) SetHand(body->leftHand, LeftHand.Get(), EffectPostion, EffectRotation, x);
    if (body && RightHand) SetHand(body->rightHand, RightHand.Get(), EffectPostion, EffectRotation, x);
    if (RightHandPoser) SetPoser(RightHandPoser.Get(), RightHandPoseTransfrom.Get(), status);
    if (LeftHandPoser) SetPoser(LeftHandPoser.Get(), LeftHandPoseTransForm.Get(), status);
    if (body && RightHandBendGoal) SetBend(body->rightArm, RightHandBendGoal.Get(), status, x);
    if (body && LeftHandBendGoal) SetBend(body->leftArm, LeftHandBendGoal.Get(), status, x);
}

void StateIK::ResetPose() {
    // Switching off comes first because it stops the glide; otherwise its next Update would pull
    // the spot back to the bone.
    SetIk(false);
    transform()->SetPositionAndRotation(DefaultPos, DefaultRot);
}

void StateIK::Register(engine::Registry& r) {
    r.Component<StateIK>("Lume.StateIK")
        .Field("Manual", &StateIK::Manual)
        .Field("IsPlayer", &StateIK::IsPlayer)
        .Field("Body", &StateIK::Body)
        .Field("EffectPostion", &StateIK::EffectPostion)
        .Field("EffectRotation", &StateIK::EffectRotation)
        .Field("RightHand", &StateIK::RightHand)
        .Field("LeftHand", &StateIK::LeftHand)
        .Field("RightHandBendGoal", &StateIK::RightHandBendGoal)
        .Field("LeftHandBendGoal", &StateIK::LeftHandBendGoal)
        .Field("RightHandPoser", &StateIK::RightHandPoser)
        .Field("LeftHandPoser", &StateIK::LeftHandPoser)
        .Field("RightHandPoseTransfrom", &StateIK::RightHandPoseTransfrom)
        .Field("LeftHandPoseTransForm", &StateIK::LeftHandPoseTransForm)
        .Field("m_lerp", &StateIK::m_lerp)
        .Field("DefaultPos", &StateIK::DefaultPos, engine::kRuntime)
        .Field("DefaultRot", &StateIK::DefaultRot, engine::kRuntime)
        .Op("SetIk", &StateIK::SetIk)
        .Op("ResetPose", &StateIK::ResetPose);
}

}  // namespace Lume
