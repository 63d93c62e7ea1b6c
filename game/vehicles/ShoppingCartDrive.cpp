#include "game/vehicles/ShoppingCartDrive.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/graphics/TrailRenderer.h"
#include "engine/input/Input.h"
#include "engine/math/Scalar.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Resources.h"

namespace {
// Below this drive the cart turns on the spot.
constexpr float kInPlaceTorque = 10;
// rotateSpeed counts in sixtieths of a second, whatever the frame rate.
constexpr float kFramesPerSecond = 60;
constexpr float kFrontDriveShare = 0.1f;
}  // namespace

void ShoppingCartDrive::Register(engine::Registry& r) {
    r.Component<ShoppingCartDrive, engine::Vehicle>("ShoppingCartDrive")
        .Field("rotateSpeed", &ShoppingCartDrive::rotateSpeed)
        .Field("maxAngle", &ShoppingCartDrive::maxAngle)
        .Field("maxTorque", &ShoppingCartDrive::maxTorque)
        .Field("wheelShape", &ShoppingCartDrive::wheelShape)
        .Field("_wheelTrails", &ShoppingCartDrive::_wheelTrails, engine::kRuntime)
        .Field("_wheels", &ShoppingCartDrive::_wheels, engine::kRuntime)
        .Field("_brake", &ShoppingCartDrive::_brake, engine::kRuntime)
        .Field("_brakeForce", &ShoppingCartDrive::_brakeForce, engine::kRuntime)
        .Field("_rigid", &ShoppingCartDrive::_rigid, engine::kRuntime)
        .Field("_isEmiting", &ShoppingCartDrive::_isEmiting, engine::kRuntime);
}

float ShoppingCartDrive::Angle() const {
    return maxAngle * engine::Input::GetAxis("Horizontal");
}

float ShoppingCartDrive::Torque() const {
    return maxTorque * engine::Input::GetAxis("Vertical");
}

void ShoppingCartDrive::Start() {
    _wheels.clear();
    for (engine::WheelCollider* wheel : gameObject()->GetComponentsInChildren<engine::WheelCollider>())
        _wheels.emplace_back(wheel);
    _wheelTrails.clear();
    for (engine::TrailRenderer* trail : gameObject()->GetComponentsInChildren<engine::TrailRenderer>())
        _wheelTrails.emplace_back(trail);
    _rigid = gameObject()->GetComponent<engine::RigidBody>();
    if (_rigid) _rigid->SetCenterOfMass({0, -0.9f, 0});
    if (wheelShape) {
        for (const auto& wheel : _wheels) {
            engine::Transform* at = wheel->transform();
            engine::GameObject* visual =
                engine::Resources::Instantiate(wheelShape.Get(), at->Position(), at->Rotation(), at);
            if (!visual) continue;
            visual->SetActive(true);
            if (at->LocalPosition().x < 0) {
                engine::Vector3 scale = visual->transform()->LocalScale();
                scale.x = -scale.x;
                visual->transform()->SetLocalScale(scale);
            }
        }
    }
    TrailStop();
}

// The throttle button engages the brake when it is let go and releases it when it is pressed. A touch
// stick has no button, so without one held the brake follows the axis instead: off while it drives.
void ShoppingCartDrive::UpdateBrake() {
    if (engine::Input::GetButtonUp("Vertical"))
        _brake = true;
    else if (engine::Input::GetButtonDown("Vertical"))
        _brake = false;
    else if (!engine::Input::GetButton("Vertical"))
        _brake = engine::Approximately(engine::Input::GetAxis("Vertical"), 0);
}

void ShoppingCartDrive::Update() {
    UpdateBrake();
    const float angle = Angle();
    const float torque = Torque();
    if (torque < kInPlaceTorque)
        transform()->Rotate({0,
                             engine::Input::GetAxis("Horizontal") * rotateSpeed * engine::Time::DeltaTime() *
                                 kFramesPerSecond,
                             0});
    for (const auto& ref : _wheels) {
        engine::WheelCollider* wheel = ref.Get();
        if (!wheel) continue;
        const float z = wheel->transform()->LocalPosition().z;
        if (z > 0) {
            wheel->steerAngle = angle;
            wheel->motorTorque = torque * kFrontDriveShare;
        } else if (z < 0) {
            wheel->motorTorque = _brake ? 0 : torque;
        }
        wheel->brakeTorque = _brake ? _brakeForce : 0;
        if (wheelShape && wheel->transform()->ChildCount() > 0) {
            const engine::physics::Pose pose = wheel->WorldPose();
            wheel->transform()->GetChild(0)->SetPositionAndRotation(pose.position, pose.rotation);
        }
    }
    if (torque >= maxTorque) {
        TrailStart();
        _isEmiting = true;
    } else if (_isEmiting) {
        TrailStop();
        _isEmiting = false;
    }
}

// Its own wheels are found here too: drive mode may let go of the cart before the cart has started.
void ShoppingCartDrive::SetPlayerControl(bool controlled) {
    SetEnabled(controlled);
    if (controlled) return;
    _brake = true;
    for (engine::WheelCollider* wheel : gameObject()->GetComponentsInChildren<engine::WheelCollider>()) {
        wheel->motorTorque = 0;
        wheel->steerAngle = 0;
        wheel->brakeTorque = _brakeForce;
    }
    TrailStop();
    _isEmiting = false;
}

// Steering right draws the left front trail; steering left or going straight the right one. The rear
// trails are left as they are.
void ShoppingCartDrive::TrailStart() {
    const float angle = Angle();
    for (const auto& ref : _wheelTrails) {
        engine::TrailRenderer* trail = ref.Get();
        if (!trail) continue;
        const engine::Vector3 local = trail->transform()->LocalPosition();
        if (local.z <= 0) continue;
        const bool left = local.x<0, right = local.x> 0;
        trail->SetEmitting((angle > 0 && left) || (angle <= 0 && right));
    }
}

void ShoppingCartDrive::TrailStop() {
    for (const auto& ref : _wheelTrails)
        if (engine::TrailRenderer* trail = ref.Get()) trail->SetEmitting(false);
}
