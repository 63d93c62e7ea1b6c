/*
 * Moves the cat in a loop between steering and animation. Update sends the agent toward the
 * current waypoint and passes its desired velocity to Move, which turns the cat and sets the
 * animator's parameters. The animation's displacement comes back through OnAnimatorMove as m_Move,
 * and the next Move writes that into the body's horizontal velocity, so on the ground the
 * animation and not the agent sets the pace. Start must run first, as it fills the references the
 * other methods rely on.
 */
#include "game/ai/CatAI.h"

#include <cmath>

#include "engine/anim/AnimationController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ik/GroundingIK.h"
#include "engine/math/Scalar.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"

namespace {

constexpr float kProbeRaise = 0.1f;  // m above the feet where the ground probe starts
constexpr float kStickOffset = 0.2f;  // m ahead and behind of the ground-sticking probes

}  // namespace

void CatAI::Register(engine::Registry& r) {
    r.Component<CatAI>("CatAI")
        .Field("target", &CatAI::target)
        .Field("CatWaypointsContainer", &CatAI::CatWaypointsContainer)
        .Field("m_MovingTurnSpeed", &CatAI::m_MovingTurnSpeed)
        .Field("m_StationaryTurnSpeed", &CatAI::m_StationaryTurnSpeed)
        .Field("m_JumpPower", &CatAI::m_JumpPower)
        .Field("m_GravityMultiplier", &CatAI::m_GravityMultiplier)
        .Field("m_GroundCheckDistance", &CatAI::m_GroundCheckDistance)
        .Field("GroundMask", &CatAI::GroundMask)
        .Field("m_RunCycleLegOffset", &CatAI::m_RunCycleLegOffset)
        .Field("m_MoveSpeedMultiplier", &CatAI::m_MoveSpeedMultiplier)
        .Field("m_AnimSpeedMultiplier", &CatAI::m_AnimSpeedMultiplier)
        .Field("m_Rigidbody", &CatAI::m_Rigidbody, engine::kRuntime)
        .Field("m_Animator", &CatAI::m_Animator, engine::kRuntime)
        .Field("m_TurnAmount", &CatAI::m_TurnAmount, engine::kRuntime)
        .Field("m_ForwardAmount", &CatAI::m_ForwardAmount, engine::kRuntime)
        .Field("m_IsGrounded", &CatAI::m_IsGrounded, engine::kRuntime)
        .Field("m_GroundNormal", &CatAI::m_GroundNormal, engine::kRuntime)
        .Field("m_Crouching", &CatAI::m_Crouching, engine::kRuntime)
        .Field("ai", &CatAI::ai, engine::kRuntime)
        .Field("waypoints", &CatAI::waypoints, engine::kRuntime)
        .Field("currentPoint", &CatAI::currentPoint, engine::kRuntime)
        .Field("FIK", &CatAI::FIK, engine::kRuntime)
        .Field("m_Transform", &CatAI::m_Transform, engine::kRuntime)
        .Field("m_Move", &CatAI::m_Move, engine::kRuntime)
        .Field("m_Gravity", &CatAI::m_Gravity, engine::kRuntime);
}

void CatAI::Start() {
    m_Animator = GetComponent<engine::AnimationController>();
    m_Rigidbody = GetComponent<engine::RigidBody>();
    // Physics must not turn the body, because Move sets the heading itself through the transform.
    if (engine::RigidBody* body = m_Rigidbody.Get()) body->constraints = engine::RigidBodyConstraints::FreezeRotation;
    ai = gameObject()->GetComponentInChildren<engine::NavAgent>(true);
    if (engine::NavAgent* agent = ai.Get()) {
        agent->gameObject()->SetName(gameObject()->Name() + " Agent");
        // Detached, the agent no longer inherits the cat's movement and turning; Update puts it
        // back at the cat's position each frame.
        agent->transform()->SetParent(nullptr);
        agent->updateUpAxis = false;
        agent->updateRotation = false;
    }
    waypoints.clear();
    if (engine::GameObject* container = CatWaypointsContainer.Get())
        for (engine::Transform* child : container->transform()->Children()) waypoints.emplace_back(child);
    currentPoint = 0;
    target = waypoints.empty() ? nullptr : waypoints.front().Get();
    if (!ai || waypoints.empty() || !m_Animator || !m_Rigidbody)
        engine::Log::Warningf("CatAI on {}: needs a NavAgent in its children, waypoints in "
                              "CatWaypointsContainer, a RigidBody and an AnimationController; it stays put",
                              gameObject()->Path());
    FIK = gameObject()->GetComponentInChildren<engine::GroundingIK>(true);
    m_Transform = transform();
}

void CatAI::Update() {
    engine::NavAgent* agent = ai.Get();
    if (!agent || !m_Animator || !m_Rigidbody) return;
    if (engine::Transform* t = target.Get()) agent->SetDestination(t->Position());
    // Being on an off-mesh link is the request to jump.
    Move(agent->desiredVelocity, false, agent->isOnOffMeshLink);
    // Having no path counts as reached, so an unreachable waypoint does not hold the cat for ever.
    // The pathPending test below is needed for that reason: a destination still waiting for its
    // first path would otherwise be skipped at once.
    const bool reached = agent->remainingDistance <= agent->stoppingDistance || !agent->hasPath;
    if (!agent->pathPending && reached && agent->velocity.Magnitude() == 0) NextWaypoint();
    // Recomputed every frame, so the agent is released by itself once the landing animation is
    // over.
    agent->isStopped = m_Animator->CurrentState().IsName("Land");
    // The body decides where the cat is. Without this the agent would run ahead on its own and
    // steer from a place the cat has not reached.
    agent->transform()->SetPosition(m_Transform->Position());
}

void CatAI::NextWaypoint() {
    if (waypoints.empty()) return;
    // Wraps to the start: with 4 waypoints, point 3 is followed by (3 + 1) % 4 = 0.
    currentPoint = (currentPoint + 1) % static_cast<int>(waypoints.size());
    target = waypoints[currentPoint];
}

void CatAI::Move(engine::Vector3 move, bool crouch, bool jump) {
    engine::Transform* t = m_Transform.Get();
    engine::RigidBody* body = m_Rigidbody.Get();
    if (!t || !body || !m_Animator) return;
    const float dt = engine::Time::DeltaTime();
    // Only longer vectors are cut to length 1; a shorter one keeps its size, which gives a slower
    // forward amount.
    if (move.Magnitude() > 1) move.Normalize();
    move = t->InverseTransformDirection(move);
    // Must come before the projection, which reads m_GroundNormal, and before the gravity and jump
    // steps, which read m_IsGrounded.
    ProbeGround();
    move = engine::ProjectOnPlane(move, m_GroundNormal);
    m_TurnAmount = std::atan2(move.x, move.z);
    m_ForwardAmount = move.z;

    // The turn rate grows with both the angle and the forward amount. With the default speeds, a
    // unit move 45 degrees to the right on flat ground has a forward amount of 0.71 and a turn of
    // 0.785 rad: the speed is about 307, and 0.785 * 307 gives about 241 degrees/s.
    const float turnSpeed = engine::Lerp(m_StationaryTurnSpeed, m_MovingTurnSpeed, m_ForwardAmount);
    t->Rotate({0, m_TurnAmount * turnSpeed * dt, 0});
    if (!m_IsGrounded) {
        m_Gravity = {0, -m_GravityMultiplier * dt, 0};
        body->velocity = body->velocity + m_Gravity;
    }
    if (!jump) StickToGround();
    if (m_IsGrounded && jump && !crouch && m_Animator->CurrentState().IsName("Grounded")) {
        body->velocity = {body->velocity->x, m_JumpPower, body->velocity->z};
        // ProbeGround switched root motion on earlier in this same frame, so the jump has to
        // switch it off again here.
        m_Animator->applyRootMotion = false;
    }
    if (engine::GroundingIK* ik = FIK.Get()) ik->weight = m_IsGrounded ? 1.0f : 0.0f;
    UpdateAnimator(move);
    const float vertical = body->velocity->y;
    // The horizontal part is replaced by the animation's velocity, while the vertical part keeps
    // what gravity or the jump has just made of it.
    body->velocity = {m_Move.x, vertical, m_Move.z};
    m_Move.y = vertical;
}

void CatAI::ProbeGround() {
    const engine::Vector3 from = m_Transform->Position() + engine::Vector3::Up() * kProbeRaise;
    const auto hit = engine::Physics::Raycast(from, engine::Vector3::Down(), m_GroundCheckDistance);
    m_IsGrounded = hit.has_value();
    m_GroundNormal = hit ? hit->normal : engine::Vector3::Up();
    m_Animator->applyRootMotion = m_IsGrounded;
}

// The probes reach from m_GroundCheckDistance above the feet down to the feet: they lift the cat onto
// ground a little above its feet and never pull it down.
void CatAI::StickToGround() {
    engine::Transform* t = m_Transform.Get();
    const engine::Vector3 position = t->Position();
    const engine::Vector3 raised = position + engine::Vector3::Up() * m_GroundCheckDistance;
    const engine::Vector3 ahead = t->Forward() * kStickOffset;
    const auto front = engine::Physics::Raycast(raised + ahead, engine::Vector3::Down(), m_GroundCheckDistance, GroundMask);
    const auto back = engine::Physics::Raycast(raised - ahead, engine::Vector3::Down(), m_GroundCheckDistance, GroundMask);
    // Two hits put the cat halfway between them: ground 0.06 m above the feet in front and 0.02 m
    // behind lifts it by 0.04 m. A single hit is averaged with the present position, so 0.06 m
    // lifts it by 0.03 m. With no hit the cat stays where it is.
    if (front && back)
        t->SetPosition((front->point + back->point) * 0.5f);
    else if (front || back)
        t->SetPosition(((front ? front->point : back->point) + position) * 0.5f);
}

void CatAI::UpdateAnimator(engine::Vector3 move) {
    engine::AnimationController& animator = *m_Animator;
    const float dt = engine::Time::DeltaTime();
    animator.SetFloat("Forward", m_ForwardAmount, 0.1f, dt);
    animator.SetFloat("Turn", m_TurnAmount, 0.1f, dt);
    animator.SetBool("Crouch", m_Crouching);
    animator.SetBool("OnGround", m_IsGrounded);
    if (!m_IsGrounded) animator.SetFloat("Jump", m_Rigidbody->velocity->y);
    // Keeps the fraction of the run cycle: a normalized time of 3.4 plus an offset of 0.2 wraps to
    // 0.6, which lies in the second half and makes JumpLeg negative when moving forward. The value
    // is written only on the ground, so it holds through a jump.
    const float phase = engine::Repeat(animator.CurrentState().normalizedTime + m_RunCycleLegOffset, 1);
    if (m_IsGrounded) animator.SetFloat("JumpLeg", (phase < 0.5f ? 1.0f : -1.0f) * m_ForwardAmount);
    animator.speed = m_IsGrounded && move.SqrMagnitude() > 0 ? m_AnimSpeedMultiplier : 1.0f;
}

// In the air m_Move keeps its last value: the cat carries its speed through a jump.
void CatAI::OnAnimatorMove() {
    const float dt = engine::Time::DeltaTime();
    // The test of dt also guards the division below when time stands still.
    if (!m_IsGrounded || dt <= 0 || !m_Animator || !m_Transform) return;
    // Displacement over time gives velocity: 0.05 m in a frame of 0.02 s is 2.5 m/s at a
    // multiplier of 1. Without root motion, the forward amount stands in for the clip's speed.
    m_Move = m_Animator->HasRootMotion() ? m_Animator->DeltaPosition() * m_MoveSpeedMultiplier / dt
                                         : m_Transform->Forward() * m_MoveSpeedMultiplier * m_ForwardAmount;
}
