// The rideable jet ski: a body floating on a flat water level with a slowly bobbing down-force, steered
// by the walking player's two movement axes relative to the camera, carrying the player (and a
// passenger) posed by full-body IK on seat, handle-bar and foot-rest targets that lean with the throttle.
// Level event lists call Drive(true) to mount and Drive(false) to get off.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class AudioSource;
class FullBodyBipedIK;
class GameObject;
class ParticleEffect;
class Registry;
class RigidBody;
class Transform;
}  // namespace engine

namespace Lume {
class ControllerInputManager;
}

class JetSkiController : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    bool CanControl = true;
    engine::Ref<engine::Transform> Boat;  ///< the hull: leans and lifts, carries the riders
    engine::Ref<engine::ParticleEffect> SplashParticles;
    float floatThreshold = 2;   ///< metres above the water where the buoyancy ends
    float waterDensity = 0.125f;
    float downForcemax = 2;     ///< m/s^2 of the bobbing down-force, times the mass
    float downForcemin = 1;
    float forceFactor = 0;
    engine::Vector3 floatForce;
    float water = 0;            ///< world height of the water surface
    bool maxing = false;
    float downForce = 0;
    float m_MovingTurnSpeed = 360;      ///< degrees per second at full throttle
    float m_StationaryTurnSpeed = 180;  ///< degrees per second standing
    float m_GravityMultiplier = 2;      ///< off the water
    float m_MoveSpeedMultiplier = 1;    ///< m/s at full throttle
    float MoveLean = 20;                ///< degrees
    bool OnWater = false;
    engine::LayerMask WaterMask;
    float m_GroundCheckDistance = 0.5f;  ///< metres
    float m_TurnAmount = 0;
    float m_ForwardAmount = 0;
    engine::Ref<engine::RigidBody> m_Rigidbody;
    engine::Ref<engine::Transform> m_Transform;
    engine::Ref<engine::Transform> m_Cam;
    engine::Vector3 m_CamForward;
    engine::Vector3 m_Move;
    engine::Ref<engine::FullBodyBipedIK> Character;
    engine::Ref<Lume::ControllerInputManager> CharacterController;
    engine::Ref<engine::FullBodyBipedIK> Passenger;
    engine::Ref<engine::Transform> CharacterPos;
    engine::Ref<engine::Transform> LH;
    engine::Ref<engine::Transform> RH;
    engine::Ref<engine::Transform> LL;
    engine::Ref<engine::Transform> RL;
    engine::Ref<engine::Transform> B;
    engine::Ref<engine::Transform> B2;
    engine::Ref<engine::Transform> PassengerPos;
    engine::Ref<engine::Transform> PLH;
    engine::Ref<engine::Transform> PRH;
    engine::Ref<engine::Transform> PLL;
    engine::Ref<engine::Transform> PRL;
    engine::Ref<engine::Transform> PB;
    engine::Ref<engine::Transform> PB2;
    engine::Vector3 BDefault;
    engine::Vector3 PBDefault;
    std::vector<engine::Ref<engine::GameObject>> Show;
    std::vector<engine::Ref<engine::GameObject>> Hide;
    engine::Ref<engine::AudioSource> Sound;

    void Start() override;
    void FixedUpdate() override { Inputhandler(); }

    void Drive(bool value);
    static float BoolToFloat(bool value, float p, float n) { return value ? p : n; }

    void Inputhandler();
    void Move(engine::Vector3 move);

  private:
    void Grounded();
    void Movement();
    void FreezRotation();
    void InitPassenger(bool value);
    void FindCamera();
};
