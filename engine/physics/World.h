// The physics world: rigid bodies made of shapes, stepped at the engine's fixed physics step, with
// layer-filtered queries and the contact events of each step. Callers hold bodies by generation-carrying
// handles; no physics library type is visible here.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/BodyDef.h"
#include "engine/physics/BodyId.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Pose.h"
#include "engine/physics/Query.h"
#include "engine/physics/ShapeDef.h"
#include "engine/physics/ShapeRef.h"
#include "engine/physics/StepEvents.h"

namespace engine::physics {

namespace detail {
class WorldState;
}

/// Axes: Y up, Z forward, X right. Units: metres, seconds, kilograms.
///
/// Handles: every call that takes a BodyId checks it. A null or stale handle fails a debug assertion;
/// without assertions the call does nothing and getters return the default value (zero, false, empty).
/// IsValid never asserts.
///
/// Pair rules: shapes of one body never meet; two static bodies never meet; two solid shapes meet only
/// when at least one of their bodies is dynamic; a trigger meets any shape of a non-static pair; and the
/// layers of both bodies must collide (IgnoreLayerCollision).
///
/// Not thread-safe; the engine uses it from its main thread.
class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// m/s², default (0, -9.81, 0). Non-finite values are refused.
    Vector3 Gravity() const;
    bool SetGravity(Vector3 gravity);

    /// All layer pairs collide until told otherwise. The matrix is symmetric; a pair that stops colliding
    /// ends its contacts at the next step. Returns false for a layer outside 0 .. kLayerCount - 1.
    bool IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool LayersCollide(int a, int b) const;

    /// Simulates one step of dt seconds (no sub-steps, no interpolation), then fills Events(). A dt that is
    /// not a positive finite number steps nothing and leaves Events() empty.
    void Step(float dt);
    /// Contacts are found at the poses the step started from, so they describe the step just taken.
    /// A pair that ends because a body was destroyed or disabled or lost the shape reports its exit in the
    /// next Step, with the stale handle and the user data it had.
    const StepEvents& Events() const;

    BodyResult CreateBody(const BodyDef& def);
    /// Handles to the body go stale at once.
    void DestroyBody(BodyId body);
    bool IsValid(BodyId body) const;

    /// Adds a shape to the body; with more than one solid shape the body becomes a compound. Automatic mass
    /// properties follow. Triangle meshes must be solid, the body's only solid shape, and on a body that is
    /// not dynamic.
    ShapeResult AddShape(BodyId body, const ShapeDef& def);
    /// The indices of the other shapes stay as they are. False for an index that holds no shape.
    bool RemoveShape(BodyId body, int shape);

    BodyType Type(BodyId body) const;
    /// Velocities are cleared. False when the body holds a triangle mesh and type is Dynamic.
    bool SetType(BodyId body, BodyType type);
    float Mass(BodyId body) const;
    /// kg; false unless positive and finite.
    bool SetMass(BodyId body, float mass);
    bool UsesGravity(BodyId body) const;
    void SetUseGravity(BodyId body, bool useGravity);
    float LinearDamping(BodyId body) const;
    /// 1/s (see BodyDef::linearDamping); false unless finite and not negative.
    bool SetLinearDamping(BodyId body, float damping);
    float AngularDamping(BodyId body) const;
    bool SetAngularDamping(BodyId body, float damping);
    /// Metres, body frame: the one set, or the automatic one.
    Vector3 CenterOfMass(BodyId body) const;
    /// nullopt returns to the automatic centre. The body's pose stays. False for a non-finite centre.
    bool SetCenterOfMass(BodyId body, std::optional<Vector3> center);
    Axes FreezePosition(BodyId body) const;
    void SetFreezePosition(BodyId body, Axes frozen);
    Axes FreezeRotation(BodyId body) const;
    void SetFreezeRotation(BodyId body, Axes frozen);
    bool IsEnabled(BodyId body) const;
    void SetEnabled(BodyId body, bool enabled);
    int Layer(BodyId body) const;
    /// False for a layer outside 0 .. kLayerCount - 1.
    bool SetLayer(BodyId body, int layer);
    uint64_t UserData(BodyId body) const;
    void SetUserData(BodyId body, uint64_t userData);
    bool AllowsSleep(BodyId body) const;
    void SetAllowSleep(BodyId body, bool allow);
    bool IsSleeping(BodyId body) const;
    void WakeUp(BodyId body);

    /// The pose of the body's frame (not of its centre of mass).
    Pose PoseOf(BodyId body) const;
    /// Static and dynamic bodies jump there (a dynamic body keeps its velocity). A kinematic body moves
    /// there during the next step, pushing dynamic bodies with the velocity the move implies.
    /// False for a non-finite pose or a zero rotation.
    bool SetPose(BodyId body, const Pose& pose);
    /// m/s, of the centre of mass. Kinematic bodies report the velocity of their last move.
    Vector3 LinearVelocity(BodyId body) const;
    /// Dynamic bodies only (false otherwise); frozen axes are left out. False for a non-finite velocity.
    bool SetLinearVelocity(BodyId body, Vector3 velocity);
    /// rad/s about the world axes.
    Vector3 AngularVelocity(BodyId body) const;
    bool SetAngularVelocity(BodyId body, Vector3 velocity);
    /// Enabled dynamic bodies only, at the centre of mass; see ForceMode for the units. Wakes the body.
    bool AddForce(BodyId body, Vector3 force, ForceMode mode = ForceMode::Force);
    bool AddTorque(BodyId body, Vector3 torque, ForceMode mode = ForceMode::Force);
    /// As AddForce, applied at a world point: off the centre of mass it also turns the body.
    bool AddForceAtPosition(BodyId body, Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);

    // Queries see enabled bodies whose layer is in layerMask. They return nothing for a non-finite input,
    // a zero direction, or a distance or radius that is not positive. A ray that starts inside a box,
    // sphere or capsule does not hit it, and a swept sphere passes over the shapes it overlaps (by more
    // than 1 mm) at its origin; OverlapSphere is the test for those. Triangle meshes have no inside: their
    // faces are hit from either side.

    /// The nearest hit.
    std::optional<RayHit> Raycast(Vector3 origin, Vector3 direction,
                                  float maxDistance = std::numeric_limits<float>::infinity(),
                                  uint32_t layerMask = kAllLayers,
                                  QueryTriggers triggers = QueryTriggers::Collide) const;
    /// The nearest hit of each shape, nearest first (ties by body handle, then shape index).
    std::vector<RayHit> RaycastAll(Vector3 origin, Vector3 direction,
                                   float maxDistance = std::numeric_limits<float>::infinity(),
                                   uint32_t layerMask = kAllLayers,
                                   QueryTriggers triggers = QueryTriggers::Collide) const;
    /// The first shape a sphere of the radius touches when swept from origin along direction.
    std::optional<RayHit> SphereCast(Vector3 origin, float radius, Vector3 direction,
                                     float maxDistance = std::numeric_limits<float>::infinity(),
                                     uint32_t layerMask = kAllLayers,
                                     QueryTriggers triggers = QueryTriggers::Collide) const;
    /// Every shape that touches or overlaps the sphere (exact shapes, not bounding boxes), sorted by body
    /// handle, then shape index.
    std::vector<ShapeRef> OverlapSphere(Vector3 center, float radius, uint32_t layerMask = kAllLayers,
                                        QueryTriggers triggers = QueryTriggers::Collide) const;

    /// The simulation behind this world, for engine modules built on the same physics library (include
    /// engine/physics/detail/WorldState.h). Game code has no use for it.
    detail::WorldState& State() { return *state_; }

  private:
    std::unique_ptr<detail::WorldState> state_;
};

}  // namespace engine::physics
