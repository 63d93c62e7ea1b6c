/*
 * Connects a wheel component to the physics system: enabling adds the wheel, disabling takes it
 * out and clears what the simulation reported. The wheel's body and simulated pose are set from
 * outside this class, so the accessors fall back while these are empty.
 */
#include "engine/physics/WheelCollider.h"

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/detail/SceneBody.h"

namespace engine {

void WheelCollider::Register(Registry& r) {
    r.Component<WheelCollider>("WheelCollider")
        .Field("radius", &WheelCollider::radius)
        .Field("suspensionDistance", &WheelCollider::suspensionDistance)
        .Field("spring", &WheelCollider::spring)
        .Field("damper", &WheelCollider::damper)
        .Field("friction", &WheelCollider::friction)
        .Field("motorTorque", &WheelCollider::motorTorque, kRuntime)
        .Field("brakeTorque", &WheelCollider::brakeTorque, kRuntime)
        .Field("steerAngle", &WheelCollider::steerAngle, kRuntime)
        .Field("rpm", &WheelCollider::rpm, kRuntime)
        .Field("isGrounded", &WheelCollider::isGrounded, kRuntime);
}

physics::Pose WheelCollider::WorldPose() const {
    return pose_ ? *pose_ : physics::Pose{transform()->Position(), transform()->Rotation()};
}

RigidBody* WheelCollider::AttachedRigidBody() const {
    return body_ ? body_->Rigid() : nullptr;
}

void WheelCollider::OnEnable() {
    PhysicsSystem::Get().AddWheel(*this);
}

// A wheel that found no rigid body has a null body_ and needs no removal. The reset makes
// WorldPose() follow the transform again, and no ground contact or speed from the last step
// outlives the wheel's time in the simulation.
void WheelCollider::OnDisable() {
    if (body_) PhysicsSystem::Get().RemoveWheel(*this);
    pose_.reset();
    isGrounded = false;
    rpm = 0;
}

}  // namespace engine
