// One body of the physics world as the scene sees it: a RigidBody's body with the colliders that move
// with it, or the static body of a lone collider. It keeps the body in step with the components:
// settings, pose and shapes before a step that follows a change to them, pose and velocities after a
// step that moved the body. It follows the transforms of its frame and colliders and hears of every
// write to its components' fields, and queues itself with the system when either changes.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BodyDef.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Pose.h"
#include "engine/physics/RigidBodyConstraints.h"
#include "engine/physics/World.h"
#include "engine/physics/detail/BodyQueue.h"
#include "engine/physics/detail/ColliderGeometry.h"
#include "engine/physics/detail/TransformStamp.h"

namespace engine {
class Collider;
class GameObject;
class PhysicsSystem;
class RigidBody;
class Transform;
class WheelCollider;
}  // namespace engine

namespace engine::physics::detail {

class Body;
class WheelRig;

class SceneBody {
  public:
    /// The body of a rigid body, built from its fields and linked to it; it starts enabled when the rigid
    /// body is.
    SceneBody(PhysicsSystem& system, RigidBody& rigid);
    /// The static body of a collider without a rigid body above it, holding that collider.
    SceneBody(PhysicsSystem& system, Collider& collider);
    /// Destroys the body and unlinks its components.
    ~SceneBody();
    SceneBody(const SceneBody&) = delete;
    SceneBody& operator=(const SceneBody&) = delete;

    /// Null for a static body.
    RigidBody* Rigid() const { return rigid_; }
    BodyId Id() const { return id_; }
    bool HasColliders() const { return !shapes_.empty(); }
    /// The body's place in the system's list.
    size_t Slot() const { return slot_; }
    void SetSlot(size_t slot) { slot_ = slot; }
    bool HasWheels() const;

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    /// The colliders, in the order they joined.
    std::vector<Collider*> Colliders() const;
    void AddWheel(WheelCollider& wheel);
    void RemoveWheel(WheelCollider& wheel);
    void SetEnabled(bool enabled);

    /// Applies the rigid body's fields written since they were last applied (settings and velocities).
    void ApplyFields();
    /// Before a step: fields, a pose moved by code or by MovePosition, changed shapes. Colliders whose
    /// chain of parents changed are added to `regroup`: they may belong elsewhere now.
    void SyncIn(std::vector<Collider*>& regroup);
    /// Just before a step of dt seconds, once every body is in step: the wheels' forces for the step.
    void DriveWheels(float dt);
    /// After a step: a dynamic (or MovePosition-moved) pose to the transform, velocities to the fields,
    /// wheel readouts to the wheels.
    void SyncOut(float dt);
    /// Whether the step after the next SyncOut must sync this body out even if it does not move it: it
    /// moved in the last step (and may have just fallen asleep), or it reads back every step (kinematic,
    /// on wheels).
    bool NeedsSyncOut() const;

    void AddForce(Vector3 force, ForceMode mode);
    void AddTorque(Vector3 torque, ForceMode mode);
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode);
    Vector3 CenterOfMass() const;

  private:
    friend class engine::PhysicsSystem;
    friend void MarkChanged(SceneBody* body);

    /// The rigid body's fields the body takes besides velocities, and the object's layer, compared whole
    /// after a change. A static body uses the layer alone.
    struct Fields {
        float mass = 1;
        float drag = 0;
        float angularDrag = 0;
        bool useGravity = true;
        bool isKinematic = false;
        bool freezeRotation = false;
        RigidBodyConstraints constraints = RigidBodyConstraints::None;
        int layer = 0;
        std::optional<Vector3> centerOfMass;

        friend bool operator==(const Fields&, const Fields&) = default;
    };
    struct ShapeLink {
        Collider* collider = nullptr;
        ColliderShape built;
        bool onFrame = false;            // on the body's own object
        int shape = -1;                  // index in the body; -1 when the world refused it
        Transform* transform = nullptr;  // the collider's, followed when it is not the frame
        Placement placement;
        TransformStamp stamp;  // of a collider on another object than the body's
    };

    SceneBody(PhysicsSystem& system, RigidBody* rigid, Transform& frame);
    BodyDef Definition() const;
    /// Syncs in at the next step.
    void QueueSync();
    Fields Read() const;
    /// Whether a field differs from what was last applied (Read and Apply are for when one does).
    bool FieldsChanged() const;
    /// Sets what differs; what the world refuses is reported once, naming the field.
    void Apply(const Fields& want);
    /// Whether a value is one the world takes: true for no refusal, else the refusal is reported.
    bool Accepts(const std::string& refusal) const;
    void ApplyVelocities();
    void ReadVelocities();
    /// Brings in a pose moved by code or by MovePosition; returns how the transform's chain changed.
    TransformStamp::Change SyncPose();
    void Place(const Pose& pose);
    void SyncShape(ShapeLink& link, TransformStamp::Change frameChange, std::vector<Collider*>& regroup);
    void Build(ShapeLink& link);
    void Unbuild(ShapeLink& link);
    /// Stops following the link's transform and unlinks its collider.
    void Unlink(ShapeLink& link);
    void Warn(std::string_view text) const;

    RigidBody* rigid_;
    Transform& frame_;          // the transform whose pose the body has
    const GameObject* object_;  // frame_'s
    const Body& simulated_;     // the world's body, read directly on the per-step paths
    Fields applied_;            // as last asked for (a refused value too, so that it is reported once)
    Vector3 velocity_;          // the fields' values as last applied or written
    Vector3 angularVelocity_;
    BodyType type_ = BodyType::Static;  // as the world has it
    bool enabled_ = true;
    bool awake_ = true;     // the dynamic body was awake after the last step
    bool placed_ = false;   // MovePosition or MoveRotation placed it this step
    TransformStamp stamp_;  // of frame_
    std::vector<ShapeLink> shapes_;
    std::unique_ptr<WheelRig> wheels_;

    PhysicsSystem& system_;
    World& world_;
    BodyId id_;
    Pose pose_;  // as last applied or written
    size_t slot_ = 0;
    size_t changedAt_ = BodyQueue::kNone;  // places in the system's queues
    size_t movingAt_ = BodyQueue::kNone;
};

}  // namespace engine::physics::detail
