// A rigid body on a scene object: the object moves under gravity, forces and contacts (dynamic), or only
// where code puts it (kinematic: drive mode and cut-scenes flip isKinematic), pushing dynamic bodies
// aside. Its colliders are those on its object and on children without a rigid body of their own.
//
// The fields are the body's settings: a change takes effect at the next physics step (or at the next
// force call on this body); the body is built from them when the rigid body is first enabled. After each
// step velocity and angularVelocity hold the body's own values, and a dynamic body's pose is written to
// the transform; a transform moved by code moves the body at the next step. A disabled rigid body leaves
// the simulation with its colliders.
#pragma once

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BodyField.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidBodyConstraints.h"

namespace engine {

class PhysicsSystem;
class Registry;

namespace physics::detail {
class SceneBody;
}

using ForceMode = physics::ForceMode;

class RigidBody : public Behaviour {
  public:
    static void Register(Registry& registry);

    BodyField<float> mass{body_, 1};             ///< kg, positive
    BodyField<float> drag{body_, 0};             ///< linear damping, 1/s
    BodyField<float> angularDrag{body_, 0.05f};  ///< angular damping, 1/s
    BodyField<bool> useGravity{body_, true};
    BodyField<bool> isKinematic{body_, false};
    /// No turning at all, on top of constraints (characters turn themselves).
    BodyField<bool> freezeRotation{body_, false};
    BodyField<RigidBodyConstraints> constraints{body_, RigidBodyConstraints::None};
    BodyField<Vector3> velocity{body_, {}};         ///< m/s, world space
    BodyField<Vector3> angularVelocity{body_, {}};  ///< rad/s about the world axes

    void SetKinematic(bool kinematic) { isKinematic = kinematic; }

    /// Dynamic bodies only; Force and Acceleration act during the next step, Impulse and VelocityChange
    /// change velocity at once.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    /// A force at a world point; off the centre of mass it also turns the body.
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);

    /// Where the body goes at the next step: a kinematic body travels there, pushing dynamic bodies; a
    /// dynamic one is placed there. The transform follows after the step.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    /// Metres, in the object's frame: the one set, or the one that follows from the colliders.
    Vector3 CenterOfMass() const;
    void SetCenterOfMass(Vector3 local);
    /// Back to the centre that follows from the colliders.
    void ResetCenterOfMass();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnLayerChanged() override;

  private:
    friend class PhysicsSystem;
    friend class physics::detail::SceneBody;
    physics::detail::SceneBody* body_ = nullptr;  ///< set while the physics system holds a body for it
    std::optional<Vector3> centerOfMass_;
    std::optional<Vector3> movePosition_;
    std::optional<Quaternion> moveRotation_;
};

}  // namespace engine
