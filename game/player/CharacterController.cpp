/*
 * Drives a character in two stages that meet in the fields. Move turns the request into grounding,
 * turn and forward amounts; OnAnimatorMove later reads those amounts and writes the body's
 * horizontal velocity. Start has to run first, since Move returns early without the cached
 * components. The probe distances are shared state: TakeOff and Airborne set them, and the next
 * Move probes with them. UpdateAnimator also reads two flags back from the animation controller,
 * so Interacting holds the character from the following Move on.
 */
#include "game/player/CharacterController.h"

#include <cmath>

#include "engine/anim/AnimationController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ik/GroundingIK.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Scalar.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/player/Grounder.h"

namespace Lume {

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

}  // namespace

// Caches the components and keeps the configured probe distances, because TakeOff and Airborne
// overwrite the working ones and falling needs the originals back. Problems are only logged here;
// the null checks in Move and OnAnimatorMove are what keep an incomplete character still.
void CharacterController::Start() {
    m_Animator = GetComponent<engine::AnimationController>();
    m_Rigidbody = GetComponent<engine::RigidBody>();
    m_GrounderIK = gameObject()->GetComponentInChildren<engine::GroundingIK>();
    if (m_Rigidbody) {
        m_Rigidbody->useGravity = true;
        m_Rigidbody->constraints = engine::RigidBodyConstraints::FreezeRotation;
    }
    m_Transform = transform();
    m_OrigGroundCheckDistance = m_GroundCheckDistance;
    m_OrigGroundCheckOffsetDistance = m_GroundCheckDistanceOffset;
    if (!m_Grounder) engine::Log::Error("There is No Grounder Assign To this Object");
    if (!m_Rigidbody || !m_Animator)
        engine::Log::Warningf(
            "Lume.CharacterController on {}: needs a RigidBody and an AnimationController on "
            "its object; it stands still",
            gameObject()->Path());
}

// The steps run in this order on purpose: the probe decides grounded before take-off, the blocking ray
// uses the facing before the extra turn, the angle to the move direction the facing after it, and the
// animation controller sees the amounts of this frame.
void CharacterController::Move(engine::Vector3 move, bool jump) {
    if (!m_Grounder) return;
    engine::Transform* t = m_Transform.Get();
    if (!t || !m_Rigidbody || !m_Animator) return;
    const float dt = engine::Time::DeltaTime();

    // The flag was read at the end of the previous Move. Zeroing the move instead of returning
    // keeps gravity, grounding and the animation parameters running.
    if (Interacting) move = engine::Vector3::Zero();
    // With no move the facing stands in, so the angle computed below comes out as 0 instead of
    // pointing at the world's forward axis.
    m_MoveDirection = move.Magnitude() == 0 ? t->Forward() : move;
    // Only long moves are shortened, so a half-pushed stick stays at half: (3, 0, 4) has length 5
    // and becomes (0.6, 0, 0.8), while (0, 0, 0.5) is left alone.
    if (move.Magnitude() > 1) move.Normalize();
    // From here on the move is local: z is forward and x is right.
    move = t->InverseTransformDirection(move);

    m_IsGrounded = m_Grounder->Grounded(t, m_GroundCheckDistance, m_GroundCheckDistanceOffset, GroundMask);
    // TakeOff clears m_IsGrounded, so on a jump the rest of this frame already treats the
    // character as airborne.
    if (m_IsGrounded)
        TakeOff(jump);
    else
        Airborne();

    CanMoveForward = ForwardClear(t->Forward());
    // A blocked path zeroes the forward amount only. The turn below still uses the move itself, so
    // the character can turn away from the obstacle.
    m_ForwardAmount = CanMoveForward ? move.z : 0;
    m_RunAmount = engine::Lerp(0.0f, 100.0f, m_ForwardAmount);
    // Straight ahead gives 0, fully right about 1.57, straight back about 3.14 in size. A zero
    // move gives 0 as well, so a character without input does not turn.
    m_TurnAmount = std::atan2(move.x, move.z);

    // The rate shrinks as the facing nears the move. With the default speeds, a move fully to the
    // right has forward amount 0 and so uses 180: 1.57 * 180 is about 283 degrees/s, or 5.7
    // degrees in a 0.02 s frame.
    const float turnSpeed = engine::Lerp(m_StationaryTurnSpeed, m_MovingTurnSpeed, m_ForwardAmount);
    t->Rotate({0, m_TurnAmount * turnSpeed * dt, 0});

    // Read again because the rotation above has changed it.
    const engine::Vector3 forward = t->Forward();
    m_AngleDiff = engine::DeltaAngle(std::atan2(forward.x, forward.z) * kDegreesPerRadian,
                                     std::atan2(m_MoveDirection.x, m_MoveDirection.z) * kDegreesPerRadian);

    Lean(move, dt);
    UpdateAnimator(move, dt);
    EaseGrounderIK(dt);
    UpdateConstraints();
}

// Only with the jump flag on the ground: the probe distances go to 0 so that the next probe cannot hit,
// and the animation controller stops applying root motion for good.
void CharacterController::TakeOff(bool jump) {
    if (!jump || !m_IsGrounded) return;
    m_Animator->CrossFadeInFixedTime("Jump", 0.1f);
    m_GroundCheckDistance = 0;
    m_GroundCheckDistanceOffset = 0;
    engine::RigidBody& body = *m_Rigidbody;
    // UpdateConstraints froze the height while the character was grounded; left frozen, the body
    // could not rise with the velocity set next.
    body.constraints = body.constraints & ~engine::RigidBodyConstraints::FreezePositionY;
    body.velocity = {body.velocity->x, m_JumpPower, body.velocity->z};
    // The probe ran before this, so the flag has to be cleared by hand or UpdateConstraints would
    // freeze the height again at the end of this same Move.
    m_IsGrounded = false;
    m_Animator->applyRootMotion = false;
}

// Extra gravity as an acceleration, so that the multiplier means the same for every mass. Rising, the
// probe reaches barely past the feet; falling, it reaches as far as at the start.
void CharacterController::Airborne() {
    engine::RigidBody& body = *m_Rigidbody;
    const engine::Vector3 gravity = engine::Physics::Gravity();
    // The body's own gravity is on and already acts once, so only the difference is added:
    // multiplier 2 adds one more gravity, and 1 adds nothing.
    body.AddForce(gravity * m_GravityMultiplier - gravity, engine::ForceMode::Acceleration);
    if (body.velocity->y < 0) {
        m_GroundCheckDistance = m_OrigGroundCheckDistance;
        m_GroundCheckDistanceOffset = m_OrigGroundCheckOffsetDistance;
    } else {
        // A short reach while rising keeps the probe from finding the ground just left and ending
        // the jump. A vertical velocity of exactly 0 counts as rising too.
        m_GroundCheckDistance = 0.01f;
        m_GroundCheckDistanceOffset = 0.01f;
    }
}

// True when the ray hits nothing on ForwardMask within ForwarCastDistance; trigger volumes do not
// block.
bool CharacterController::ForwardClear(engine::Vector3 direction) const {
    const engine::Vector3 origin = m_Transform->Position() + engine::Vector3::Up() * ForwarCastHeight;
    return !engine::Physics::Raycast(origin, direction, ForwarCastDistance, ForwardMask,
                                     engine::QueryTriggers::Ignore);
}

// Forward lean only while moving forward at all; the model keeps its last lean in the air.
void CharacterController::Lean(engine::Vector3 move, float dt) {
    if (!m_IsGrounded || !m_Character) return;
    // m_RunAmount runs to 100, so this is already 1 at a forward amount of 0.01 and works almost
    // as a switch for the forward lean.
    const float k = engine::Clamp01(m_RunAmount);
    // With the default 10 degrees, a local move of (0.5, 0, 0.8) pitches the model by 8 degrees
    // and rolls it by -5.
    const engine::Quaternion target =
        engine::Quaternion::Euler(move.z * m_LeanAngle * k, 0, -(move.x * m_LeanAngle));
    engine::Transform* model = m_Character->transform();
    // Closes a share of the remaining angle each frame, a tenth of it at 0.02 s, so the lean eases
    // in and out.
    model->SetLocalRotation(engine::Slerp(model->LocalRotation(), target, dt * 5));
}

// Exchanges state with the animation controller: reads the two flags first, then writes this
// frame's amounts. The calls that also pass a time and dt are damped, so those parameters approach
// their value over several frames, while "Walk" and the bools switch at once.
void CharacterController::UpdateAnimator(engine::Vector3 move, float dt) {
    engine::AnimationController& animator = *m_Animator;
    m_Jumping = animator.GetBool("Jumping");
    Interacting = animator.GetBool("Interacting");
    animator.SetFloat("Walk", m_ForwardAmount > 0.1f ? 1.0f : 0.0f);
    animator.SetFloat("Turn", m_TurnAmount, 0.1f, dt);
    // Below the 0.75 threshold the target is a constant 3; above it the value jumps to the run
    // amount, for example 80 at a forward amount of 0.8. The damping smooths that jump.
    animator.SetFloat("Run", m_ForwardAmount > 0.75f ? m_RunAmount : 3.0f, m_RunDampThreshold, dt);
    animator.SetBool("OnGround", m_IsGrounded);
    animator.SetBool("CanMove", CanMoveForward);
    animator.SetFloat("JumpHeight", m_IsGrounded ? 0.0f : m_Rigidbody->velocity->y, 0.1f, dt);
    animator.SetFloat("JumpForward", m_ForwardAmount, 0.1f, dt);

    const bool moving = m_ForwardAmount > 0.1f;
    // Grounded with the flag still set means a landing. The state's name is checked so that a
    // landing state already playing is not faded into again on later frames.
    if (m_Jumping && m_IsGrounded) {
        const engine::AnimationStateInfo state = animator.CurrentState();
        if (!moving && !state.IsName("Land"))
            animator.CrossFadeInFixedTime("Land", 0.1f);
        else if (moving && !state.IsName("RunLand"))
            animator.CrossFadeInFixedTime("RunLand", 0.1f);
    }

    // Degrees to radians: 90 becomes about 1.57.
    animator.SetFloat("AngleDeltaRad", m_AngleDiff * 0.017453292f);
    animator.speed = m_IsGrounded && move.SqrMagnitude() > 0 ? m_AnimSpeedMultiplier : 1.0f;
}

// The weight moves by 2 per second, so going between 1 on the ground and 0.5 in the air takes a
// quarter of a second. The component is optional.
void CharacterController::EaseGrounderIK(float dt) {
    if (engine::GroundingIK* ik = m_GrounderIK.Get())
        ik->weight = engine::MoveTowards(ik->weight, m_IsGrounded ? 1.0f : 0.5f, 2 * dt);
}

// Comes last in Move so that it sees the grounded flag as TakeOff left it. Grounded replaces the
// whole set of constraints; airborne removes only the height freeze and so keeps the rotation
// freeze.
void CharacterController::UpdateConstraints() {
    using engine::RigidBodyConstraints;
    engine::RigidBody& body = *m_Rigidbody;
    body.constraints = m_IsGrounded
                           ? RigidBodyConstraints::FreezeRotation | RigidBodyConstraints::FreezePositionY
                           : body.constraints & ~RigidBodyConstraints::FreezePositionY;
}

// Horizontal only: the body's vertical velocity is left to gravity and take-off.
void CharacterController::OnAnimatorMove() {
    engine::RigidBody* body = m_Rigidbody.Get();
    engine::Transform* t = m_Transform.Get();
    if (!body || !t || !m_Animator) return;
    const float dt = engine::Time::DeltaTime();
    const engine::Vector3 forward = t->Forward();
    engine::Vector3 velocity;
    // A zero frame time is sent here too, which keeps it away from the division by dt in the
    // root-motion branch.
    if (!m_IsGrounded || m_Jumping || dt == 0) {
        velocity = forward * m_AirMovementSpeed * m_ForwardAmount;
    } else if (UseRootMotion) {
        // Root motion is a distance per frame, so dividing by dt makes it a speed: 0.04 m in 0.02
        // s is 2 m/s before the multiplier.
        velocity = m_Animator->DeltaPosition() * m_MoveSpeedMultiplier / dt;
    } else if (m_Strafing) {
        velocity = (forward * m_ForwardAmount + t->Right() * m_TurnAmount) * m_MoveSpeedMultiplier;
    } else {
        const float speed = m_ForwardAmount < 0.75f ? m_WalkMovementSpeed
                                                    : engine::Lerp(m_RunMovementSpeed.Min(),
                                                                   m_RunMovementSpeed.Max(), m_RunAmount);
        // The forward amount scales the speed again, so at the default walking speed of 2 an
        // amount of 0.5 gives 1 m/s, and a blocked path gives 0.
        velocity = forward * m_ForwardAmount * speed;
    }
    body->velocity = {velocity.x, body->velocity->y, velocity.z};
}

// Values worked out by Start, Move or the animation controller carry the kRuntime tag, which sets
// them apart from the settings.
void CharacterController::Register(engine::Registry& r) {
    using C = CharacterController;
    r.Component<C>("Lume.CharacterController")
        .Field("m_Character", &C::m_Character)
        .Field("UseRootMotion", &C::UseRootMotion)
        .Field("m_WalkMovementSpeed", &C::m_WalkMovementSpeed)
        .Field("m_RunMovementSpeed", &C::m_RunMovementSpeed)
        .Field("m_MovingTurnSpeed", &C::m_MovingTurnSpeed)
        .Field("m_StationaryTurnSpeed", &C::m_StationaryTurnSpeed)
        .Field("m_JumpPower", &C::m_JumpPower)
        .Field("m_AirMovementSpeed", &C::m_AirMovementSpeed)
        .Field("m_RunDampThreshold", &C::m_RunDampThreshold)
        .Field("m_MoveSpeedMultiplier", &C::m_MoveSpeedMultiplier)
        .Field("m_AnimSpeedMultiplier", &C::m_AnimSpeedMultiplier)
        .Field("m_LeanAngle", &C::m_LeanAngle)
        .Field("ForwardMask", &C::ForwardMask)
        .Field("ForwarCastHeight", &C::ForwarCastHeight)
        .Field("ForwarCastDistance", &C::ForwarCastDistance)
        .Field("m_Grounder", &C::m_Grounder)
        .Field("m_GravityMultiplier", &C::m_GravityMultiplier)
        .Field("m_GroundCheckDistance", &C::m_GroundCheckDistance)
        .Field("m_GroundCheckDistanceOffset", &C::m_GroundCheckDistanceOffset)
        .Field("GroundMask", &C::GroundMask)
        .Field("m_Strafing", &C::m_Strafing)
        .Field("m_Rigidbody", &C::m_Rigidbody, engine::kRuntime)
        .Field("m_Animator", &C::m_Animator, engine::kRuntime)
        .Field("m_Transform", &C::m_Transform, engine::kRuntime)
        .Field("m_GrounderIK", &C::m_GrounderIK, engine::kRuntime)
        .Field("m_IsGrounded", &C::m_IsGrounded, engine::kRuntime)
        .Field("m_TurnAmount", &C::m_TurnAmount, engine::kRuntime)
        .Field("m_ForwardAmount", &C::m_ForwardAmount, engine::kRuntime)
        .Field("m_RunAmount", &C::m_RunAmount, engine::kRuntime)
        .Field("m_AngleDiff", &C::m_AngleDiff, engine::kRuntime)
        .Field("m_MoveDirection", &C::m_MoveDirection, engine::kRuntime)
        .Field("m_OrigGroundCheckDistance", &C::m_OrigGroundCheckDistance, engine::kRuntime)
        .Field("m_OrigGroundCheckOffsetDistance", &C::m_OrigGroundCheckOffsetDistance, engine::kRuntime)
        .Field("m_Jumping", &C::m_Jumping, engine::kRuntime)
        .Field("Interacting", &C::Interacting, engine::kRuntime)
        .Field("CanMoveForward", &C::CanMoveForward, engine::kRuntime);
}

}  // namespace Lume
