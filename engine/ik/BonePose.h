// The animated pose of one bone that an IK solve overwrites every frame. Animation poses only the bones
// its clips key, so before each solve a bone still holding what the last solve wrote is put back to its
// animated pose, and a bone the animation has written since keeps that new pose: solves never add up.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class BonePose {
  public:
    void Bind(Transform* bone);
    Transform* Bone() const { return bone_.Get(); }

    /// Before a solve: the bone at its animated pose.
    void Begin();
    /// After a solve: remembers what the solve wrote.
    void End();
    /// Gives the animated pose back (the IK switched off).
    void Restore();

  private:
    Ref<Transform> bone_;
    Vector3 animatedPosition_;
    Quaternion animatedRotation_;
    Vector3 writtenPosition_;
    Quaternion writtenRotation_;
    bool written_ = false;
};

}  // namespace engine
