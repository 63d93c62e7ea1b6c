#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BodyId.h"

namespace engine::physics {

inline constexpr int kLayerCount = 32;

enum class BodyType {
    Static,     ///< never moves by itself; teleported by World::SetPose
    Kinematic,  ///< moved only by World::SetPose, pushing dynamic bodies out of its way
    Dynamic,    ///< moved by gravity, forces and contacts
};

/// One flag per world axis.
struct Axes {
    bool x = false;
    bool y = false;
    bool z = false;

    friend constexpr bool operator==(const Axes&, const Axes&) = default;
};

/// Everything a body is created with; each member can be changed later through World.
struct BodyDef {
    BodyType type = BodyType::Static;
    Vector3 position;         ///< metres, world frame: the origin of the body's frame
    Quaternion rotation;      ///< normalised on use; must not be zero
    Vector3 linearVelocity;   ///< m/s; dynamic bodies only
    Vector3 angularVelocity;  ///< rad/s about the world axes; dynamic bodies only
    float mass = 1;           ///< kg, positive; used while the body is dynamic
    bool useGravity = true;
    /// 1/s, not negative: each step of dt seconds scales the linear velocity by 1 / (1 + linearDamping × dt).
    float linearDamping = 0;
    /// 1/s, not negative: the same rule for the angular velocity.
    float angularDamping = 0.05f;
    /// Metres, body frame. Unset: the volume-weighted centre of the solid (non-trigger) shapes.
    std::optional<Vector3> centerOfMass;
    Axes freezePosition;  ///< world axes along which a dynamic body does not move
    Axes freezeRotation;  ///< world axes about which a dynamic body does not turn
    /// A disabled body is out of the simulation, the queries and the contacts, and keeps its settings.
    bool enabled = true;
    int layer = 0;  ///< 0 .. kLayerCount - 1
    bool allowSleep =
        true;               ///< a dynamic body at rest may sleep (skipped by the step) until touched or moved
    uint64_t userData = 0;  ///< the caller's own value, handed back in hits and events
};

/// The outcome of World::CreateBody.
struct BodyResult {
    BodyId body;        ///< null when the definition was refused
    std::string error;  ///< why it was refused; empty on success
};

}  // namespace engine::physics
