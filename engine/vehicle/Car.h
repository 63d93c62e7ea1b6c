// The drivable car: a rigid body on wheel colliders that the player drives in drive mode. While the
// player controls it and its engine runs, the touch rig's "Vertical" axis is the throttle (pushing
// against the motion brakes) and "Horizontal" steers the front wheels; otherwise its brakes hold it.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/vehicle/Vehicle.h"

namespace engine {

class Registry;
class WheelCollider;

class Car : public Vehicle {
  public:
    static void Register(Registry& registry);

    /// Empty: every wheel collider on the car's object and below it, as found when the car starts.
    std::vector<Ref<WheelCollider>> wheels;
    float maxMotorTorque = 400;   ///< N·m on each wheel at full throttle
    float maxBrakeTorque = 3000;  ///< N·m on each wheel at full brake, and holding the car when not driven
    float maxSteerAngle = 30;     ///< degrees, on the wheels in front of the car's centre
    float maxSpeed = 25;          ///< m/s; the engine drives no faster, forward or back
    bool playerControl = false;   ///< the car reads the player's input
    bool engineOn = false;

    /// m/s along the car's forward axis, negative when reversing.
    float Speed() const;

    void SetPlayerControl(bool controlled) override { playerControl = controlled; }
    void StartEngine() override { engineOn = true; }
    void StopEngine() override { engineOn = false; }
    void ToggleEngine() override { engineOn = !engineOn; }

    void Start() override;
    void FixedUpdate() override;

  private:
    std::vector<Ref<WheelCollider>> driven_;  // the wheels in use
};

}  // namespace engine
