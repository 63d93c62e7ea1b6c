// The physics of a world's scenes: owns the physics World, keeps its bodies in step with the rigid
// bodies, colliders and wheels of the scene objects, steps it in each physics step of the frame and
// reports trigger zones entered and left to the behaviours of both objects.
//
// Bodies: a RigidBody gathers the colliders on its object and on children without a rigid body of
// their own (a compound when there are several); the body's layer is its object's. A collider without a
// rigid body above it is a static body of its own, on its object's layer; when code moves its object it
// becomes kinematic, so that it pushes dynamic bodies on its way. Colliders join when enabled on an
// active object and leave when disabled, deactivated or destroyed.
//
// Sizes follow the collider's lossy scale (the product of the local scales up its parents, as the
// transform reports it): boxes and meshes per axis, spheres by the largest axis, capsules along their
// axis for the height and by the larger other axis for the radius; negative scales count by size.
// Rotated non-uniform scale in the parents is not supported (the shape is not sheared).
//
// Each physics step, in this order: the components' changes since the last step reach the bodies
// (settings, transforms moved by code, MovePosition targets, collider fields); the wheels cast their
// suspension rays and apply their forces; the world simulates one step; the dynamic bodies it moved
// write their poses to their transforms and velocities to their fields, kinematic ones their velocities,
// wheels their readouts; then trigger exits and enters are called. Bodies are visited in the order they
// were created, and only those whose components or transforms changed, or that the step moved: the
// fields of rigid bodies and colliders report their writes, the transforms are followed, and the world
// reports the bodies it simulated. A scene at rest costs the world's own step and nothing more.
//
// Trigger calls: for each pair that stopped touching, then for each that started, in the physics
// world's event order (by body handle and shape, which follows the order the bodies were created in):
// first the trigger's side, then the other's; on a side, the enabled behaviours of the collider's
// object, in component order, then those of its rigid body's object when that is another one. Each
// receives the other side's collider. A collider that is disabled or whose object is deactivated while
// touching reports its exit at the next step (and is handed over while disabled); a pair whose collider
// was destroyed by then reports nothing. A pair that stops and starts touching again between two steps
// (a collider disabled and enabled again, or moved to another body) reports nothing.
#pragma once

#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/ShapeRef.h"
#include "engine/physics/World.h"
#include "engine/physics/detail/BodyQueue.h"

namespace engine {

class Collider;
class Component;
class Mesh;
class RigidBody;
class Transform;
class WheelCollider;

namespace physics::detail {
class SceneBody;
class TriggerDispatch;
}  // namespace physics::detail

class PhysicsSystem : public WorldService {
  public:
    explicit PhysicsSystem(World& world);
    ~PhysicsSystem() override;
    /// The current world's system, created on first use.
    static PhysicsSystem& Get();

    physics::World& Simulation() { return simulation_; }

    /// What each physics step does first: settings, poses and shapes of the bodies whose components
    /// changed. Queries see the bodies as the last step left them; this brings in changes made since.
    void SyncTransforms();
    /// One physics step of dt seconds, as described above.
    void Step(float dt);

    /// The collider behind a shape of a query hit or an event; nullptr once it has been destroyed.
    static Collider* ColliderOf(const physics::ShapeRef& shape);

    // Links from the components' lifecycle callbacks.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void EnableBody(RigidBody& rigid);
    void DisableBody(RigidBody& rigid);
    void RemoveBody(RigidBody& rigid);
    void AddWheel(WheelCollider& wheel);
    void RemoveWheel(WheelCollider& wheel);

    /// A mesh asset's degenerate triangles are reported once per asset.
    void ReportDroppedTriangles(const Mesh& mesh, int count);

  private:
    friend class physics::detail::SceneBody;
    class Followers;

    // Links from the bodies.
    /// The body's components or transforms changed: it syncs in at the next step.
    void Changed(physics::detail::SceneBody& body);
    /// The body hears of every change to the transform (counted: as many Unfollow as Follow).
    void Follow(Transform& transform, physics::detail::SceneBody& body);
    void Unfollow(Transform& transform, physics::detail::SceneBody& body);

    /// The rigid body's body, made (and given the colliders below it) on first use.
    physics::detail::SceneBody& BodyOf(RigidBody& rigid);
    /// The nearest rigid body on the component's object or above it; never one being removed.
    RigidBody* NearestRigidBody(const Component& component) const;
    /// Puts the collider into the body of its nearest rigid body, or into a static body of its own.
    void Attach(Collider& collider);
    /// Moves the colliders whose nearest rigid body is no longer the one they are with.
    void Regroup(const std::vector<Collider*>& colliders);
    physics::detail::SceneBody& Store(std::unique_ptr<physics::detail::SceneBody> body);
    void Release(physics::detail::SceneBody& body);
    void Compact();
    /// After a step: the bodies it moved, and those that read back every step, to their components.
    void SyncOut(float dt);
    /// The system's body with this world handle, or nullptr.
    physics::detail::SceneBody* Owner(physics::BodyId id) const;

    World& world_;
    physics::World simulation_;
    std::unordered_map<const Transform*, std::unique_ptr<Followers>> followers_;  // outlives the bodies
    std::vector<std::unique_ptr<physics::detail::SceneBody>> bodies_;  // in creation order; null: released
    size_t released_ = 0;
    std::vector<physics::detail::SceneBody*> owners_;  // by world body index
    physics::detail::BodyQueue changed_;               // to sync in at the next step
    physics::detail::BodyQueue moving_;  // to sync out after the next step, besides those it moves
    const physics::detail::SceneBody* writing_ = nullptr;  // the body syncing out, deaf to its own writes
    std::vector<physics::detail::SceneBody*> wheeled_;  // the bodies with wheels, in the order they got them
    const RigidBody* leaving_ = nullptr;  // the rigid body whose removal is handing its colliders on
    std::unique_ptr<physics::detail::TriggerDispatch> triggers_;
    std::set<const Mesh*> reportedMeshes_;
};

}  // namespace engine
