// The shopping cart of the supermarket: a four-wheeled body on wheel physics driven by the keys' (or the
// on-screen stick's) axes. The front wheels steer and get a little drive, the rear wheels push, a brake
// holds the cart whenever the throttle is let go, it turns on the spot while (nearly) not driven, the
// visual wheels follow the physics wheels, and skid trails show at full throttle. Declared as the gameplay
// scene's vehicle, drive mode hands it the player's stick: it drives only while the player pushes it.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/vehicle/Vehicle.h"

namespace engine {
class GameObject;
class Registry;
class RigidBody;
class TrailRenderer;
class WheelCollider;
}  // namespace engine

class ShoppingCartDrive : public engine::Vehicle {
  public:
    static void Register(engine::Registry& registry);

    /// Degrees turned per sixtieth of a second at full steering while the cart is (nearly) not driven.
    float rotateSpeed = 30;
    float maxAngle = 30;    ///< front-wheel steer angle in degrees at full steering
    float maxTorque = 300;  ///< N·m, rear-wheel drive at full throttle
    /// Copied onto every physics wheel as its visual (mirrored on the left); optional.
    engine::Ref<engine::GameObject> wheelShape;
    std::vector<engine::Ref<engine::TrailRenderer>> _wheelTrails;
    std::vector<engine::Ref<engine::WheelCollider>> _wheels;
    bool _brake = true;
    float _brakeForce = 5000;  ///< N·m on every wheel while braking
    engine::Ref<engine::RigidBody> _rigid;
    bool _isEmiting = false;

    void Start() override;
    void Update() override;

    /// Drives while controlled; let go, it is braked where it stands (a cart drive mode does not
    /// control does nothing in the frame).
    void SetPlayerControl(bool controlled) override;
    // A cart has no engine.
    void StartEngine() override {}
    void StopEngine() override {}
    void ToggleEngine() override {}

    /// Steer angle now: maxAngle × axis "Horizontal".
    float Angle() const;
    /// Drive torque now: maxTorque × axis "Vertical".
    float Torque() const;

  private:
    void UpdateBrake();
    void TrailStart();
    void TrailStop();
};
