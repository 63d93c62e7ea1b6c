// A wheel of a vehicle (the car, the shopping cart): a suspension ray below the wheel's transform, with a
// spring and a damper, that drives, brakes and steers the nearest rigid body above it. Scripts set the
// torques and the steer angle; the simulation reports the wheel's speed, its ground contact and its pose
// for the visual wheel.
//
// The wheel's transform marks the top of the suspension; the wheel's centre hangs up to
// suspensionDistance below it, along the body's down axis, and rolls along the body's forward axis.
// A wheel joins the rigid body above it when it is enabled; one without a rigid body does nothing. The
// spring and damper are held within what one physics step can carry for the body's mass, so that a light
// body on stiff wheels settles instead of hopping.
#pragma once

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/physics/Pose.h"

namespace engine {

class PhysicsSystem;
class Registry;
class RigidBody;

namespace physics::detail {
class SceneBody;
class WheelRig;
}  // namespace physics::detail

class WheelCollider : public Behaviour {
  public:
    static void Register(Registry& registry);

    float radius = 0.35f;             ///< m
    float suspensionDistance = 0.3f;  ///< m, the suspension's length at rest, unloaded
    float spring = 35000;             ///< N/m
    float damper = 4500;              ///< N·s/m
    /// Grip: the largest drive, brake and side force as a share of the wheel's load.
    float friction = 1.5f;

    float motorTorque = 0;    ///< N·m, set by scripts; positive drives forward
    float brakeTorque = 0;    ///< N·m, set by scripts, not negative
    float steerAngle = 0;     ///< degrees about the body's up axis, set by scripts; positive turns right
    float rpm = 0;            ///< turns per minute, positive rolling forward (after each step)
    bool isGrounded = false;  ///< the suspension ray touched ground in the last step

    /// The wheel's centre and rotation (steer and spin) as last simulated; its transform's pose before.
    physics::Pose WorldPose() const;
    /// The body the wheel acts on, or nullptr.
    RigidBody* AttachedRigidBody() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsSystem;
    friend class physics::detail::SceneBody;
    friend class physics::detail::WheelRig;
    physics::detail::SceneBody* body_ = nullptr;
    std::optional<physics::Pose> pose_;
};

}  // namespace engine
