// The bones of a character's skeleton that one IK solver moves, with their animated poses (BonePose).
// The bones are looked up once per skeleton, and again when one that was found is destroyed; a skeleton
// without some of them (no arms) leaves those unset.
#pragma once

#include <span>
#include <vector>

#include "engine/anim/HumanBone.h"
#include "engine/core/Ref.h"
#include "engine/ik/BonePose.h"

namespace engine {

class AnimationController;
class GameObject;

class SkeletonPose {
  public:
    /// `character`, else the skeleton bound before while it lives, else the animation controller on
    /// `owner` or above it; false when there is none.
    bool Bind(AnimationController* character, const GameObject& owner, std::span<const HumanBone> bones);
    AnimationController* Skeleton() const;
    /// The i-th bone of the list bound, or nullptr.
    Transform* Bone(int i) const { return poses_[i].Bone(); }

    void Begin();
    void End();
    void Restore();

  private:
    std::vector<BonePose> poses_;
    std::vector<bool> found_;
    Ref<AnimationController> bound_;
};

}  // namespace engine
