// Attaches an object to a bone of a character at once (a prop snapped into the hand by an event list),
// at the local pose its reference transform gives.
#pragma once

#include "engine/anim/HumanBone.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AnimationController;
class Registry;
class Transform;
}  // namespace engine

namespace Lume {

class MakeBoneChild : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    bool IsPlayer = false;
    engine::Ref<engine::AnimationController> m_Animator;
    engine::HumanBone BoneToFollow = engine::HumanBone::Hips;
    /// Its world position and rotation become the object's local pose under the bone.
    engine::Ref<engine::Transform> PositionRef;

    void MakeChild();
};

}  // namespace Lume
