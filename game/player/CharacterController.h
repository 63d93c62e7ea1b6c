// The third-person motor shared by the player and the non-player characters. Each frame its owner hands
// it a world-space move and a jump flag; the motor probes the ground, turns the character, feeds the
// animation controller, leans the visual model, and in the root-motion callback sets the rigid body's
// horizontal velocity. While grounded the body's height is frozen and the ground probe sets it instead.
// It never reads input itself; drive mode switches it off.
#pragma once

#include "engine/anim/RootMotionReceiver.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/player/MinMax.h"

namespace engine {
class AnimationController;
class GroundingIK;
class Registry;
class RigidBody;
class Transform;
}  // namespace engine

namespace Lume {

class Grounder;

class CharacterController : public engine::Behaviour, public engine::RootMotionReceiver {
  public:
    static void Register(engine::Registry& registry);

    /// The visual model: leaning turns it; the camera rig and cut-scenes bind to it.
    engine::Ref<engine::AnimationController> m_Character;
    /// Grounded horizontal velocity comes from the animation's root motion.
    bool UseRootMotion = true;
    float m_WalkMovementSpeed = 2;             ///< m/s, without root motion
    MinMax m_RunMovementSpeed{2, 5};           ///< m/s, without root motion
    float m_MovingTurnSpeed = 360;             ///< degrees/s at full forward amount
    float m_StationaryTurnSpeed = 180;         ///< degrees/s when not moving forward
    float m_JumpPower = 12;                    ///< m/s, vertical velocity at take-off
    float m_AirMovementSpeed = 5;              ///< m/s, horizontal speed in the air
    float m_RunDampThreshold = 0.5f;           ///< s, damping time of "Run"
    float m_MoveSpeedMultiplier = 1;           ///< scales root-motion and strafing velocity
    float m_AnimSpeedMultiplier = 1;           ///< playback speed while grounded and moving
    float m_LeanAngle = 10;                    ///< degrees, largest lean of the model
    engine::LayerMask ForwardMask;             ///< layers that block forward movement
    float ForwarCastHeight = 0;                ///< m above the feet of the forward blocking ray
    float ForwarCastDistance = 0;              ///< m, length of the forward blocking ray
    engine::Ref<Grounder> m_Grounder;          ///< required
    float m_GravityMultiplier = 2;             ///< gravity scale in the air
    float m_GroundCheckDistance = 0.2f;        ///< m, probe start above the feet (also part of its length)
    float m_GroundCheckDistanceOffset = 0.1f;  ///< m, probe length below the feet
    engine::LayerMask GroundMask;              ///< layers that count as ground
    bool m_Strafing = false;

    // Run-time state.
    engine::Ref<engine::RigidBody> m_Rigidbody;
    engine::Ref<engine::AnimationController> m_Animator;
    engine::Ref<engine::Transform> m_Transform;
    engine::Ref<engine::GroundingIK> m_GrounderIK;
    bool m_IsGrounded = false;
    float m_TurnAmount = 0;     ///< radians, heading of the local move vector
    float m_ForwardAmount = 0;  ///< local forward part of the move, 0 when blocked
    float m_RunAmount = 0;      ///< 0..100
    float m_AngleDiff = 0;      ///< degrees from the facing to the move direction
    engine::Vector3 m_MoveDirection;
    float m_OrigGroundCheckDistance = 0;
    float m_OrigGroundCheckOffsetDistance = 0;
    bool m_Jumping = false;
    bool Interacting = false;
    bool CanMoveForward = true;

    void Start() override;
    /// One frame of movement: `move` in world space (longer than 1 is normalised), `jump` to take off.
    void Move(engine::Vector3 move, bool jump);
    /// Sets the rigid body's horizontal velocity from this update's root motion (or the speeds).
    void OnAnimatorMove() override;

  private:
    void TakeOff(bool jump);
    void Airborne();
    bool ForwardClear(engine::Vector3 direction) const;
    void Lean(engine::Vector3 move, float dt);
    void UpdateAnimator(engine::Vector3 move, float dt);
    void EaseGrounderIK(float dt);
    void UpdateConstraints();
};

}  // namespace Lume
