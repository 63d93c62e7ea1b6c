// A rigid body on a scene object: mass, gravity, and the kinematic switch that drive mode and cut-scenes
// flip. Its colliders are those on the same object.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace engine {

class Registry;

class RigidBody : public Behaviour {
public:
    static void Register(Registry& registry);

    float mass = 1;              ///< kg
    float drag = 0;              ///< linear damping, 1/s
    float angularDrag = 0.05f;   ///< angular damping, 1/s
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotation = false;  ///< no turning from contacts (characters turn themselves)
    Vector3 velocity;            ///< m/s, world space
    Vector3 angularVelocity;     ///< rad/s, world space

    void SetKinematic(bool kinematic) { isKinematic = kinematic; }
};

}  // namespace engine
