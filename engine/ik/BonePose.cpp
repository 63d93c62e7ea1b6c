/*
 * Lets a solve overwrite a bone each frame without building on its own last result, through Begin,
 * the solve, then End.
 */
#include "engine/ik/BonePose.h"

namespace engine {

void BonePose::Bind(Transform* bone) {
    if (bone_.Get() == bone) return;
    // The old bone gets its pose back before it is let go.
    Restore();
    bone_ = bone;
    written_ = false;
}

void BonePose::Begin() {
    Transform* bone = bone_.Get();
    if (!bone) return;
    // Animated at 10 degrees and solved to 30, a bone still at 30 returns to 10.
    const bool untouched = written_ && bone->LocalPosition() == writtenPosition_ &&
                           bone->LocalRotation() == writtenRotation_;
    if (untouched) {
        bone->SetLocalPosition(animatedPosition_);
        bone->SetLocalRotation(animatedRotation_);
    } else {
        animatedPosition_ = bone->LocalPosition();
        animatedRotation_ = bone->LocalRotation();
    }
}

void BonePose::End() {
    Transform* bone = bone_.Get();
    if (!bone) return;
    writtenPosition_ = bone->LocalPosition();
    writtenRotation_ = bone->LocalRotation();
    written_ = true;
}

void BonePose::Restore() {
    Transform* bone = bone_.Get();
    if (!bone || !written_) return;
    Begin();
    written_ = false;
}

}  // namespace engine
