// The base of every collider: a shape on a scene object that collides or, as a trigger zone, reports
// what enters and leaves it. A collider belongs to the nearest RigidBody on its object or above it; one
// without any stands still (a static collider) unless code moves its object. The concrete shapes are
// BoxCollider, SphereCollider, CapsuleCollider and MeshCollider.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BodyField.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

class PhysicsSystem;
class Registry;
class RigidBody;

namespace physics::detail {
class SceneBody;
}

class Collider : public Behaviour {
  public:
    static void Register(Registry& registry);

    BodyField<bool> isTrigger{body_, false};
    BodyField<Vector3> center{body_, {}};  ///< local offset of the shape, m

    /// The rigid body this collider moves with, or nullptr for a static collider (and while disabled).
    RigidBody* AttachedRigidBody() const;

    /// The shape to build for the current field values.
    virtual ColliderShape Shape() const = 0;
    /// Whether Shape() would give exactly this (bit for bit): the check made at the step after a field
    /// was written.
    virtual bool Gives(const ColliderShape& shape) const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnLayerChanged() override;

  protected:
    /// The fields every collider shares.
    ColliderShape BaseShape(ColliderShape::Kind kind) const {
        ColliderShape shape;
        shape.kind = kind;
        shape.isTrigger = isTrigger;
        shape.center = center;
        return shape;
    }
    bool BaseGives(const ColliderShape& shape, ColliderShape::Kind kind) const;

    physics::detail::SceneBody* body_ = nullptr;  ///< set while the collider is in the simulation

  private:
    friend class PhysicsSystem;
    friend class physics::detail::SceneBody;
};

}  // namespace engine
