/*
 * Keeps one BonePose for each entry of the caller's bone list, index for index, and passes Begin,
 * End and Restore on to them. Bind comes first: until it has succeeded the list is empty, so those
 * three do nothing and Bone has no valid index.
 */
#include "engine/ik/SkeletonPose.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/GameObject.h"

namespace engine {

bool SkeletonPose::Bind(AnimationController* character, const GameObject& owner, std::span<const HumanBone> bones) {
    // The skeleton found once stays the one solved while it lives.
    AnimationController* skeleton = character ? character : bound_.Get();
    if (!skeleton) skeleton = owner.GetComponentInParent<AnimationController>();
    if (!skeleton) return false;
    // Lists are compared by length alone, so one SkeletonPose belongs with one fixed list.
    bool complete = bound_.Get() == skeleton && poses_.size() == bones.size();
    for (size_t i = 0; complete && i < poses_.size(); ++i) complete = !found_[i] || poses_[i].Bone();
    if (complete) return true;
    // Restoring comes before rebinding, which drops the old bones.
    Restore();
    bound_ = skeleton;
    poses_.resize(bones.size());
    found_.assign(bones.size(), false);
    for (size_t i = 0; i < bones.size(); ++i) {
        Transform* bone = skeleton->GetBoneTransform(bones[i]);
        poses_[i].Bind(bone);
        found_[i] = bone != nullptr;
    }
    return true;
}

AnimationController* SkeletonPose::Skeleton() const {
    return bound_.Get();
}

void SkeletonPose::Begin() {
    for (BonePose& pose : poses_) pose.Begin();
}

void SkeletonPose::End() {
    for (BonePose& pose : poses_) pose.End();
}

void SkeletonPose::Restore() {
    for (BonePose& pose : poses_) pose.Restore();
}

}  // namespace engine
