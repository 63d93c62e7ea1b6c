/*
 * Turns the player's two axes into motor torque, brake torque and steering angle for the wheels,
 * once per physics step. Start settles which wheels are driven, and FixedUpdate writes to them,
 * guided by the flags that the control and engine methods set. Speed is signed, so the sign of
 * throttle times speed tells speeding up from slowing down.
 */
#include "engine/vehicle/Car.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"

namespace engine {
namespace {

/// m/s: below this a throttle against the motion drives the other way instead of braking.
constexpr float kBrakeSpeed = 0.5f;

}  // namespace

void Car::Register(Registry& r) {
    r.Component<Car, Vehicle>("Car")
        .Field("wheels", &Car::wheels)
        .Field("maxMotorTorque", &Car::maxMotorTorque)
        .Field("maxBrakeTorque", &Car::maxBrakeTorque)
        .Field("maxSteerAngle", &Car::maxSteerAngle)
        .Field("maxSpeed", &Car::maxSpeed)
        .Field("playerControl", &Car::playerControl)
        .Field("engineOn", &Car::engineOn, kRuntime)
        .Property<float>(
            "speed", [](const Car& car) { return car.Speed(); }, nullptr, kRuntime)
        .Op("SetPlayerControl", &Car::SetPlayerControl)
        .Op("StartEngine", &Car::StartEngine)
        .Op("StopEngine", &Car::StopEngine)
        .Op("ToggleEngine", &Car::ToggleEngine);
}

void Car::Start() {
    if (!GetComponent<RigidBody>())
        Log::Warningf("{}: Car: no RigidBody on the car's object; it cannot drive", gameObject()->Path());
    // The search below fills this copy and leaves the registered field as it was set. A later
    // change to wheels has no effect until Start runs again.
    driven_ = wheels;
    if (driven_.empty()) {
        for (WheelCollider* wheel : gameObject()->GetComponentsInChildren<WheelCollider>(true))
            driven_.push_back(wheel);
    }
    if (driven_.empty()) Log::Warningf("{}: Car: no WheelCollider; it cannot drive", gameObject()->Path());
}

float Car::Speed() const {
    const auto* rigid = gameObject() ? GetComponent<RigidBody>() : nullptr;
    return rigid ? Dot(rigid->velocity, transform()->Forward()) : 0;
}

void Car::FixedUpdate() {
    const float speed = Speed();
    const bool driving = playerControl && engineOn;
    const float throttle = driving ? std::clamp(Input::GetAxis("Vertical"), -1.0f, 1.0f) : 0;
    const float steer = driving ? std::clamp(Input::GetAxis("Horizontal"), -1.0f, 1.0f) : 0;
    // At speed 10 a throttle of -0.5 gives a product of -5: motor 0, brake 0.5 * 3000 = 1500. At
    // speed 0.3 the same throttle gives motor -200 and no brake, so the car can go into reverse.
    const bool against = throttle * speed < 0 && std::abs(speed) > kBrakeSpeed;
    // The limit cuts the motor but applies no brake, so a car rolling downhill can still exceed
    // maxSpeed.
    const bool tooFast = throttle * speed > 0 && std::abs(speed) >= maxSpeed;
    const float motor = against || tooFast ? 0 : throttle * maxMotorTorque;
    // Not driving is tested first: throttle is 0 then, so against is false and the car would be
    // left to roll.
    const float brake = !driving ? maxBrakeTorque : against ? std::abs(throttle) * maxBrakeTorque : 0;
    for (const Ref<WheelCollider>& ref : driven_) {
        WheelCollider* wheel = ref.Get();
        if (!wheel) continue;
        // Measured in the car's own space, so it holds whichever way the car faces; a wheel at
        // exactly z 0 does not steer.
        const bool front = transform()->InverseTransformPoint(wheel->transform()->Position()).z > 0;
        wheel->motorTorque = motor;
        wheel->brakeTorque = brake;
        wheel->steerAngle = front ? steer * maxSteerAngle : 0;
    }
}

}  // namespace engine
