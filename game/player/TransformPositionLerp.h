// Glides an interaction spot onto a bone of a character (a hand-held prop onto the hand) and keeps it
// there, optionally re-parenting it under the character or the bone. Started and stopped by StateIK.
#pragma once

#include "engine/anim/HumanBone.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class AnimationController;
class Registry;
class Transform;
}  // namespace engine

namespace Lume {

class TransformPositionLerp : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    bool IsPlayer = false;
    bool MakeChild = false;
    bool MakeChildOfBone = false;
    engine::Ref<engine::AnimationController> m_Animator;
    engine::HumanBone BoneToFollow = engine::HumanBone::Hips;
    engine::Vector3 PositionOffset;
    engine::Vector3 RotationOffset;  ///< Euler degrees
    bool LerpPosition = false;
    float PositionLerpSpeed = 10;  ///< not used
    float PositionLerpTimer = 0;   ///< seconds since StartLerp
    engine::Ref<engine::Transform> currentParent;
    float speed = 5;

    void StartLerp(bool value);
    void Update() override;
};

/// The GameManager player's animation controller, or nullptr with a warning naming the caller.
engine::AnimationController* PlayerAnimator(const char* caller);

}  // namespace Lume
