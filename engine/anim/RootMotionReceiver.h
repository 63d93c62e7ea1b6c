// Implemented by a behaviour that moves its object from the root motion of the animation controller
// beside it (a character motor setting its rigid body's velocity). When the controller's object has one,
// the controller calls it once per update instead of moving the object itself.
#pragma once

namespace engine {

class RootMotionReceiver {
  public:
    virtual ~RootMotionReceiver() = default;
    /// Reads the controller's DeltaPosition and DeltaRotation of this update.
    virtual void OnAnimatorMove() = 0;
};

}  // namespace engine
