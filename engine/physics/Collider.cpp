/*
 * Ties a collider to the physics system: enabling adds it, disabling removes it, and a layer
 * change queues its body for the next step. The link body_ is null while the collider has no body,
 * which the methods here allow for.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Reflect.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/detail/SameBits.h"
#include "engine/physics/detail/SceneBody.h"

namespace engine {

void Collider::Register(Registry& r) {
    r.Abstract<Collider, Behaviour>("Collider", TypeKind::Component)
        .Field("isTrigger", &Collider::isTrigger)
        .Field("center", &Collider::center);
}

RigidBody* Collider::AttachedRigidBody() const {
    return body_ ? body_->Rigid() : nullptr;
}

// The part of Gives common to the collider kinds; derived classes add their own dimensions to it.
bool Collider::BaseGives(const ColliderShape& shape, ColliderShape::Kind kind) const {
    return shape.kind == kind && shape.isTrigger == isTrigger &&
           physics::detail::SameBits(shape.center, *center);
}

void Collider::OnEnable() {
    PhysicsSystem::Get().AddCollider(*this);
}

void Collider::OnDisable() {
    if (body_) PhysicsSystem::Get().RemoveCollider(*this);
}

// The layer is not a BodyField here, so no assignment queues the body and it has to be marked by
// hand.
void Collider::OnLayerChanged() {
    physics::detail::MarkChanged(body_);
}

}  // namespace engine
