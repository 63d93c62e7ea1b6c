// The house cat: it walks its own loop of waypoints for ever, steered by a navigation agent and moved by
// its walking animation's root motion on its own rigid body, with a light extra gravity, a short ground
// probe and a ground-sticking step that lifts it onto low ledges. Where its route takes a jump link it
// jumps; it waits while it lands. It pays the player no attention.
#pragma once

#include <vector>

#include "engine/anim/RootMotionReceiver.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class AnimationController;
class GameObject;
class GroundingIK;
class NavAgent;
class Registry;
class RigidBody;
class Transform;
}  // namespace engine

class CatAI : public engine::Behaviour, public engine::RootMotionReceiver {
  public:
    static void Register(engine::Registry& registry);

    engine::Ref<engine::Transform> target;  ///< the waypoint being walked to
    /// Its children, in order, are the waypoints.
    engine::Ref<engine::GameObject> CatWaypointsContainer;
    float m_MovingTurnSpeed = 360;      ///< degrees/s at full forward amount
    float m_StationaryTurnSpeed = 180;  ///< degrees/s standing
    float m_JumpPower = 12;             ///< m/s, vertical velocity of a jump
    float m_GravityMultiplier = 2;      ///< m/s², extra downward acceleration in the air
    float m_GroundCheckDistance = 0.1f;  ///< m, length of the ground probes
    engine::LayerMask GroundMask;        ///< ground of the ground-sticking probes
    float m_RunCycleLegOffset = 0.2f;    ///< phase offset of the leading leg
    float m_MoveSpeedMultiplier = 1;     ///< scales root-motion velocity
    float m_AnimSpeedMultiplier = 1;     ///< playback speed while grounded and moving

    // Run-time state.
    engine::Ref<engine::RigidBody> m_Rigidbody;
    engine::Ref<engine::AnimationController> m_Animator;
    float m_TurnAmount = 0;  ///< radians, heading of the local move
    float m_ForwardAmount = 0;
    bool m_IsGrounded = false;
    engine::Vector3 m_GroundNormal;
    bool m_Crouching = false;  ///< never set
    engine::Ref<engine::NavAgent> ai;
    std::vector<engine::Ref<engine::Transform>> waypoints;
    int currentPoint = 0;
    engine::Ref<engine::GroundingIK> FIK;
    engine::Ref<engine::Transform> m_Transform;
    engine::Vector3 m_Move;     ///< horizontal velocity from the last root-motion step
    engine::Vector3 m_Gravity;  ///< this frame's gravity step

    void Start() override;
    void Update() override;
    /// One frame of movement toward `move` (world space), jumping when asked on the ground.
    void Move(engine::Vector3 move, bool crouch, bool jump);
    void OnAnimatorMove() override;

  private:
    void ProbeGround();
    void StickToGround();
    void UpdateAnimator(engine::Vector3 move);
    void NextWaypoint();
};
