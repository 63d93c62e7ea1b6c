// The hand IK of an interaction spot (a door handle, the cart's bar, a book held open): while its action
// runs, the character's hands reach for the spot's targets, the elbows bend toward its goals and the
// hand posers hold the fingers in the spot's grip; off, the weights drop to 0 and the targets stay.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class FullBodyBipedIK;
class HandPoser;
class Registry;
class Transform;
}  // namespace engine

namespace Lume {

class TransformPositionLerp;

class StateIK : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    bool Manual = true;  ///< false: enabling and disabling the spot switches its IK
    bool IsPlayer = false;
    engine::Ref<engine::FullBodyBipedIK> Body;
    bool EffectPostion = true;
    bool EffectRotation = false;
    engine::Ref<engine::Transform> RightHand;
    engine::Ref<engine::Transform> LeftHand;
    engine::Ref<engine::Transform> RightHandBendGoal;
    engine::Ref<engine::Transform> LeftHandBendGoal;
    engine::Ref<engine::HandPoser> RightHandPoser;
    engine::Ref<engine::HandPoser> LeftHandPoser;
    engine::Ref<engine::Transform> RightHandPoseTransfrom;
    engine::Ref<engine::Transform> LeftHandPoseTransForm;
    engine::Ref<TransformPositionLerp> m_lerp;
    engine::Vector3 DefaultPos;
    engine::Quaternion DefaultRot;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetIk(bool status);
    /// SetIk(false), then the spot back where it woke.
    void ResetPose();
};

}  // namespace Lume
