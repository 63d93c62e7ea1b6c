// Plants a walking character's feet on uneven ground: each foot is raised or lowered by how far the
// ground under it lies above or below the ground the character stands on, its leg bending to follow.
// Two legs, or four (the front legs on the arm bones, as a cat's skeleton maps them). The character
// motor and the cat ease the weight off in the air.
#pragma once

#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/ik/IKComponent.h"
#include "engine/ik/SkeletonPose.h"

namespace engine {

class AnimationController;
class Registry;

class GroundingIK : public IKComponent {
  public:
    static void Register(Registry& registry);

    /// The skeleton; unset: the animation controller on this object or above it.
    Ref<AnimationController> character;
    bool quadruped = false;
    float maxStep = 0.4f;  ///< metres a foot is moved up or down at most
    /// Leave out the character's own layer.
    LayerMask layers{~(1u << 2)};

    void Solve() override;
    void OnDisable() override;

  private:
    SkeletonPose pose_;  // three bones per leg
};

}  // namespace engine
