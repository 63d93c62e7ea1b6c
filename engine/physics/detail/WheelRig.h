// The wheels of one body, simulated by the physics library's raycast vehicle: suspension, drive, brakes
// and steering from the wheel components, their contact, speed and pose back to them.
//
// The vehicle is updated just before the world steps (not during the step, as the library's actions
// are), so that its impulses and gravity meet in the same step: a body resting on its wheels then reads
// a velocity of zero after the step.
#pragma once

#include <memory>
#include <vector>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include "engine/physics/BodyId.h"
#include "engine/physics/detail/WheelRaycaster.h"
#include "engine/physics/detail/WorldState.h"

namespace engine {
class WheelCollider;
}

namespace engine::physics::detail {

class WheelRig {
  public:
    WheelRig(WorldState& state, BodyId chassis);
    WheelRig(const WheelRig&) = delete;
    WheelRig& operator=(const WheelRig&) = delete;

    void Add(WheelCollider& wheel);
    void Remove(WheelCollider& wheel);
    const std::vector<WheelCollider*>& Wheels() const { return wheels_; }

    /// Before a step of dt seconds: each wheel's place on the body, suspension and inputs; then casts the
    /// suspension rays and applies the wheels' forces for the step. Nothing while the body is disabled.
    void Drive(float dt);
    /// After the step: contact, turns per minute and pose of each wheel.
    void SyncOut(float dt);

  private:
    /// A new vehicle for the current wheel list (the library cannot take wheels off one).
    void Rebuild();
    void SetUp(const Body& chassis, float dt);

    WorldState& state_;
    BodyId chassis_;
    WheelRaycaster raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    std::vector<WheelCollider*> wheels_;
    std::vector<float> rotations_;  // each wheel's spin angle after the last step, radians
    bool driven_ = false;           // Drive ran for the step just taken
};

}  // namespace engine::physics::detail
