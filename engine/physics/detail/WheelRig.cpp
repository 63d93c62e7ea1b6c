#include "engine/physics/detail/WheelRig.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/math/Scalar.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/detail/Convert.h"

namespace engine::physics::detail {
namespace {

// The body's axes, in the library's terms: x right, y up, z forward.
constexpr int kRight = 0, kUp = 1, kForward = 2;
/// The suspension force of one wheel is capped at this many times the body's weight at 1 g.
constexpr float kMaxLoad = 10;
constexpr float kGravity = 9.81f;

}  // namespace

WheelRig::WheelRig(WorldState& state, BodyId chassis)
    : state_(state), chassis_(chassis), raycaster_(state, chassis) {}

void WheelRig::Add(WheelCollider& wheel) {
    wheels_.push_back(&wheel);
    Rebuild();
}

void WheelRig::Remove(WheelCollider& wheel) {
    wheels_.erase(std::remove(wheels_.begin(), wheels_.end(), &wheel), wheels_.end());
    Rebuild();
}

void WheelRig::Rebuild() {
    vehicle_.reset();
    rotations_.assign(wheels_.size(), 0);
    Body* chassis = state_.bodies.Find(chassis_);
    if (!chassis || wheels_.empty()) return;
    vehicle_ = std::make_unique<btRaycastVehicle>(btRaycastVehicle::btVehicleTuning(), &chassis->Rigid(),
                                                  &raycaster_);
    vehicle_->setCoordinateSystem(kRight, kUp, kForward);
    for (size_t i = 0; i < wheels_.size(); ++i) {
        vehicle_->addWheel({0, 0, 0}, {0, -1, 0}, {-1, 0, 0}, 0, 1, btRaycastVehicle::btVehicleTuning(),
                           false);
    }
}

void WheelRig::Drive(float dt) {
    const Body* chassis = state_.bodies.Find(chassis_);
    driven_ = vehicle_ && chassis && chassis->Settings().enabled;
    if (!driven_) return;
    SetUp(*chassis, dt);
    vehicle_->updateVehicle(dt);
}

// Directions are set in the frame of the library's body, which may sit turned within the body's frame.
void WheelRig::SetUp(const Body& chassis, float dt) {
    const btTransform& rigid = chassis.Rigid().getWorldTransform();
    const btMatrix3x3 toRigid = rigid.getBasis().transpose();
    const btQuaternion turn = ToBullet(chassis.GetPose().rotation).normalized();
    const btVector3 down = toRigid * quatRotate(turn, {0, -1, 0});
    const btVector3 axle = toRigid * quatRotate(turn, {-1, 0, 0});
    const float mass = chassis.Settings().mass;
    // The library's spring and damper act per unit of the body's mass. Held well below what one step
    // can carry for all the wheels together (a light cart on stiff springs would hop), they settle.
    const float wheels = float(wheels_.size());
    const float maxStiffness = 0.25f / (wheels * dt * dt), maxDamping = 0.5f / (wheels * dt);
    for (size_t i = 0; i < wheels_.size(); ++i) {
        const WheelCollider& wheel = *wheels_[i];
        btWheelInfo& info = vehicle_->getWheelInfo(int(i));
        const float radius = std::max(wheel.radius, 0.01f);
        info.m_chassisConnectionPointCS = rigid.invXform(ToBullet(wheel.transform()->Position()));
        info.m_wheelDirectionCS = down;
        info.m_wheelAxleCS = axle;
        info.m_wheelsRadius = radius;
        info.m_suspensionRestLength1 = std::max(wheel.suspensionDistance, 0.0f);
        info.m_maxSuspensionTravelCm = 100 * info.m_suspensionRestLength1;
        info.m_suspensionStiffness = std::min(wheel.spring / mass, maxStiffness);
        info.m_wheelsDampingCompression = std::min(wheel.damper / mass, maxDamping);
        info.m_wheelsDampingRelaxation = info.m_wheelsDampingCompression;
        info.m_frictionSlip = wheel.friction;
        info.m_maxSuspensionForce = kMaxLoad * kGravity * mass;
        vehicle_->applyEngineForce(wheel.motorTorque / radius, int(i));
        vehicle_->setBrake(std::max(wheel.brakeTorque, 0.0f) / radius * dt, int(i));
        vehicle_->setSteeringValue(wheel.steerAngle * kDeg2Rad, int(i));
    }
}

void WheelRig::SyncOut(float dt) {
    if (!driven_) return;
    for (size_t i = 0; i < wheels_.size(); ++i) {
        WheelCollider& wheel = *wheels_[i];
        const btWheelInfo& info = vehicle_->getWheelInfo(int(i));
        wheel.isGrounded = info.m_raycastInfo.m_isInContact;
        wheel.rpm = (info.m_rotation - rotations_[i]) / dt * 60 / (2 * kPi);
        rotations_[i] = info.m_rotation;
        // Placed where the step left the body (this clears the contact, found again at the next Drive).
        vehicle_->updateWheelTransform(int(i), false);
        wheel.pose_ = Pose{FromBullet(info.m_worldTransform.getOrigin()),
                           FromBullet(info.m_worldTransform.getRotation())};
    }
}

}  // namespace engine::physics::detail
