/*
 * Links the rigid body component to its simulated body, which PhysicsSystem makes when first
 * needed. Forces go straight to that body, while move targets and the centre of mass are stored
 * here and the body is marked changed, so that the next sync picks them up. Enabling, disabling
 * and destroying go through PhysicsSystem.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/Reflect.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/detail/SceneBody.h"

namespace engine {

void RigidBody::Register(Registry& r) {
    r.Component<RigidBody>("RigidBody")
        .Field("mass", &RigidBody::mass)
        .Field("drag", &RigidBody::drag)
        .Field("angularDrag", &RigidBody::angularDrag)
        .Field("useGravity", &RigidBody::useGravity)
        .Field("isKinematic", &RigidBody::isKinematic)
        .Field("freezeRotation", &RigidBody::freezeRotation)
        .Field("constraints", &RigidBody::constraints)
        .Field("velocity", &RigidBody::velocity, kRuntime)
        .Field("angularVelocity", &RigidBody::angularVelocity, kRuntime)
        .Op("SetKinematic", &RigidBody::SetKinematic);
}

void RigidBody::AddForce(Vector3 force, ForceMode mode) {
    // Without a body the force is dropped, not kept for later.
    if (body_) body_->AddForce(force, mode);
}

void RigidBody::AddTorque(Vector3 torque, ForceMode mode) {
    if (body_) body_->AddTorque(torque, mode);
}

void RigidBody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    if (body_) body_->AddForceAtPosition(force, position, mode);
}

void RigidBody::MovePosition(Vector3 position) {
    // Stored even while there is no body yet: a new rigid body is queued to sync in at its first
    // step.
    movePosition_ = position;
    physics::detail::MarkChanged(body_);
}

void RigidBody::MoveRotation(Quaternion rotation) {
    moveRotation_ = rotation;
    physics::detail::MarkChanged(body_);
}

Vector3 RigidBody::CenterOfMass() const {
    // A centre set by code wins over the body's own; with neither, the result is the zero vector.
    if (centerOfMass_) return *centerOfMass_;
    return body_ ? body_->CenterOfMass() : Vector3();
}

void RigidBody::SetCenterOfMass(Vector3 local) {
    centerOfMass_ = local;
    physics::detail::MarkChanged(body_);
}

void RigidBody::ResetCenterOfMass() {
    centerOfMass_.reset();
    physics::detail::MarkChanged(body_);
}

void RigidBody::OnEnable() {
    // The first call also makes the body, which takes over colliders below it that have no nearer
    // rigid body.
    PhysicsSystem::Get().EnableBody(*this);
}

void RigidBody::OnDisable() {
    // Disabling keeps the body and its colliders together; only OnDestroy releases it and hands
    // them on.
    if (body_) PhysicsSystem::Get().DisableBody(*this);
}

void RigidBody::OnDestroy() {
    if (body_) PhysicsSystem::Get().RemoveBody(*this);
}

void RigidBody::OnLayerChanged() {
    physics::detail::MarkChanged(body_);
}

}  // namespace engine
