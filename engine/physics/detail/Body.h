// One body of a World: its settings, its shapes and the physics-library objects that carry them. Solid
// shapes live in the rigid body, directly or in a compound; trigger shapes live in a second collision
// object, without contact response, that follows the body's frame. So one body can mix solid and trigger
// shapes, and triggers never push anything.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/physics/BodyDef.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Pose.h"
#include "engine/physics/ShapeDef.h"
#include "engine/physics/ShapeRef.h"
#include "engine/physics/detail/BroadphaseBatch.h"
#include "engine/physics/detail/BuiltShape.h"

namespace engine::physics::detail {

/// Values are checked by World before they reach a Body.
class Body {
  public:
    Body(BodyId id, const BodyDef& def, btDiscreteDynamicsWorld& world, BroadphaseBatch& batch, float dampingStep);
    ~Body();
    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;

    BodyId Id() const { return id_; }
    /// The current settings; the pose and velocity members keep their creation values.
    const BodyDef& Settings() const { return def_; }
    /// The shape behind one of this body's collision objects; child is the compound child index, if any.
    /// Called for every contact point of every step, so it reads the body alone where it can.
    ShapeRef RefFor(const btCollisionObject& object, int child) const;

    ShapeResult AddShape(const ShapeDef& def);
    bool RemoveShape(int index);

    /// False when a triangle mesh would become dynamic.
    bool SetType(BodyType type);
    void SetMass(float mass);
    void SetUseGravity(bool useGravity);
    void SetDamping(float linear, float angular);
    /// Damping is applied per step: the physics library needs it for the step length in use.
    void SetDampingStep(float seconds);
    Vector3 CenterOfMass() const;
    void SetCenterOfMass(std::optional<Vector3> center);
    void SetFreeze(Axes position, Axes rotation);
    void SetEnabled(bool enabled);
    void SetLayer(int layer);
    void SetUserData(uint64_t userData);
    void SetAllowSleep(bool allow);
    bool IsSleeping() const;
    void WakeUp();
    /// Makes the pair filter judge this body's pairs again.
    void Refilter();

    Pose GetPose() const;
    void SetPose(const Pose& pose);
    Vector3 LinearVelocity() const;
    /// False unless dynamic.
    bool SetLinearVelocity(Vector3 velocity);
    Vector3 AngularVelocity() const;
    bool SetAngularVelocity(Vector3 velocity);
    /// False unless dynamic and enabled.
    bool AddForce(Vector3 force, ForceMode mode);
    bool AddTorque(Vector3 torque, ForceMode mode);
    bool AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode);

    /// The library's body behind this one, for engine modules that act on it (the wheels). Its frame is
    /// not the body's: see offset_.
    btRigidBody& Rigid() const { return *rigid_; }

    /// Moves the trigger object to where the step left the body.
    void SyncTriggers();

  private:
    friend class BroadphaseBatch;

    bool IsDynamic() const { return def_.type == BodyType::Dynamic; }
    bool HasMesh() const;
    /// Rebuilds the collision objects after a change of shapes, centre of mass or type; the pose stays.
    void Rebuild();
    void SortShapes();
    btTransform RigidOffset() const;
    void BuildSolid();
    void BuildTriggers();
    /// Writes slot, roles and layer into the collision objects (ObjectTags).
    void TagObjects();
    void ApplyType();
    void ApplyFreeze();
    void ApplyGravity();
    void ApplySleep();
    btVector3 LocalInertia() const;
    ShapeRef Ref(int shape) const;
    void CacheRefs();
    btTransform Frame() const;
    void Enter();
    void Leave();
    /// A static body's entry, from its batch.
    void EnterBroadphase();
    bool Waiting() const { return batchAt_ != BroadphaseBatch::kNone; }
    int Group() const { return int(1u << def_.layer); }
    void AddToBroadphase(btCollisionObject& object);
    void RemoveFromBroadphase(btCollisionObject& object);
    /// Bodies resting on this one must not sleep on after it moved away or left.
    void WakeTouching();

    BodyId id_;
    BodyDef def_;
    btDiscreteDynamicsWorld& world_;
    BroadphaseBatch& batch_;
    float dampingStep_;
    std::vector<BuiltShape> shapes_;  // by shape index; removed shapes leave an empty entry
    btEmptyShape empty_;              // the rigid body's shape while it has no solid shape
    std::unique_ptr<btCompoundShape> solidCompound_;
    std::unique_ptr<btCompoundShape> triggerCompound_;
    std::vector<int> solidShapes_;    // shape index of each solid child
    std::vector<int> triggerShapes_;  // shape index of each trigger child
    ShapeRef solidRef_;               // the lone or first solid shape
    ShapeRef triggerRef_;             // the lone or first trigger shape
    std::unique_ptr<btRigidBody> rigid_;
    std::unique_ptr<btCollisionObject> trigger_;
    // The rigid body's frame within the body's: at the centre of mass of a dynamic body, and turned and
    // placed like a lone solid shape so that the shape needs no compound.
    btTransform offset_ = btTransform::getIdentity();
    bool inWorld_ = false;
    bool broadphaseOnly_ = false;  // entered as a static body: in the broad phase, not in the world's list
    size_t batchAt_ = BroadphaseBatch::kNone;  // place in the batch while waiting to enter the broad phase
};

}  // namespace engine::physics::detail
