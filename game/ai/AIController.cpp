/*
 * Drives a non-player character: each frame it heads for the target, exchanges flags with the
 * animator, and runs the current state's actions and then its transitions. The nav agent plans the
 * path and supplies a velocity, the character motor does the moving, and FixedUpdate brings the
 * agent back to where the motor got to. Start finds these parts and launches FindPlayer, whose
 * Init flag holds both updates back until a GameManager exists. What a character must remember
 * between frames is kept here, since the actions and conditions are shared.
 */
#include "game/ai/AIController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/ik/LookAtIK.h"
#include "engine/nav/NavAgent.h"
#include "game/ai/AIState.h"
#include "game/ai/WayPointGenerator.h"
#include "game/ai/WaypointPatrolTimer.h"
#include "game/core/GameManager.h"
#include "game/core/TimelineController.h"
#include "game/player/CharacterController.h"

namespace Lume {
namespace {

constexpr float kAgentLagLimit = 0.5f;  // m the agent may fall behind the motor before it is warped

}  // namespace

void AIController::Register(engine::Registry& r) {
    using C = AIController;
    r.Component<C>("Lume.AIController")
        .Field("CurrentState", &C::CurrentState)
        .Field("RemainInState", &C::RemainInState)
        .Field("Waypoints", &C::Waypoints)
        .Field("Eyes", &C::Eyes)
        .Field("target", &C::target)
        .Field("StoppingDistance", &C::StoppingDistance)
        .Field("DetectionParticle", &C::DetectionParticle)
        .Field("Debug", &C::Debug)
        .Field("agent", &C::agent, engine::kRuntime)
        .Field("character", &C::character, engine::kRuntime)
        .Field("CurrentWaypoint", &C::CurrentWaypoint, engine::kRuntime)
        .Field("Stay", &C::Stay, engine::kRuntime)
        .Field("Reacting", &C::Reacting, engine::kRuntime)
        .Field("LookingAround", &C::LookingAround, engine::kRuntime)
        .Field("SingleReaction", &C::SingleReaction, engine::kRuntime)
        .Field("Player", &C::Player, engine::kRuntime)
        .Field("m_Animator", &C::m_Animator, engine::kRuntime)
        .Field("LookAt", &C::LookAt, engine::kRuntime)
        .Field("Detect", &C::Detect, engine::kRuntime)
        .Field("Init", &C::Init, engine::kRuntime)
        .Field("m_TimlineController", &C::m_TimlineController)
        .Field("CaughtPlayed", &C::CaughtPlayed, engine::kRuntime)
        .Op("SetTarget", &C::SetTarget)
        .Op("SetTargetPlayer", &C::SetTargetPlayer)
        .Op("OverideWaypoints", &C::OverideWaypoints)
        .Op("OnStateExit", &C::OnStateExit)
        .Op("StopAgent", &C::StopAgent)
        .Op("TargetisPlayer", &C::TargetisPlayer)
        .Op("Caught", &C::Caught)
        .Op("TransitionToState", &C::TransitionToState);
}

void AIController::Start() {
    agent = gameObject()->GetComponentInChildren<engine::NavAgent>(true);
    character = GetComponent<CharacterController>();
    LookAt = gameObject()->GetComponentInChildren<engine::LookAtIK>(true);
    m_Animator = GetComponent<engine::AnimationController>();
    if (engine::NavAgent* a = agent.Get()) {
        a->SetEnabled(true);
        a->transform()->SetParent(transform());
        a->updateRotation = false;
        a->updatePosition = true;
    } else {
        WarnOnce("has no NavAgent in its children: it stands still");
    }
    CurrentWaypoint = 0;
    Stay = false;
    StartRoutine(FindPlayer());
}

// Waits frame by frame for the GameManager, then makes its player both the target and the Player
// that TargetisPlayer compares with. A target set earlier is replaced only if there is a player.
// Init is set even without one, so the character still runs its states.
engine::Routine AIController::FindPlayer() {
    while (!GameManager::Instance()) co_await engine::NextFrame();
    GameManager* gm = GameManager::Instance();
    if (engine::AnimationController* player = gm->Player.Get()) target = Player = player->transform();
    if (engine::LookAtIK* lookAt = LookAt.Get()) lookAt->target = gm->PlayerLookAtTarget;
    Init = true;
}

void AIController::Update() {
    if (!Init) return;
    // Movement uses Reacting as the last frame left it, so a reaction read from the animator here
    // halts the agent one frame later. Detect also reaches the animator a frame late, as it is
    // worked out after ReadAnimator.
    Movement();
    ReadAnimator();
    if (engine::ParticleEffect* particle = DetectionParticle.Get())
        if (particle->gameObject()->ActiveSelf() != LookingAround) particle->gameObject()->SetActive(LookingAround);
    Detect = TargetisPlayer();
    if (engine::LookAtIK* lookAt = LookAt.Get()) lookAt->weight = Detect ? 1.0f : 0.0f;
    // The transitions are those of the state the actions ran in, whatever the actions changed.
    if (AIState* state = CurrentState.Get()) {
        state->DoAction(*this);
        state->CheckTransition(*this);
        if (Debug) state->DrawGizmos(*this);
    }
}

// The agent plans from where the motor actually took the character.
void AIController::FixedUpdate() {
    if (!Init) return;
    engine::NavAgent* a = agent.Get();
    if (!a) return;
    const engine::Vector3 root = transform()->Position();
    // The small gap that builds up as the motor moves is closed by setting the position; only a
    // gap above the limit, 0.6 m for example, takes a Warp.
    if (engine::Distance(a->transform()->Position(), root) > kAgentLagLimit)
        a->Warp(root);
    else
        a->transform()->SetPosition(root);
}

// Sets the destination afresh each frame, so a moving target is followed. Destination and stopping
// distance go in before ReachDestination, which judges arrival by them. Without a target or an
// agent, and on arrival, the motor is told to move at zero velocity.
void AIController::Movement() {
    CharacterController* motor = character.Get();
    engine::NavAgent* a = agent.Get();
    if (engine::Transform* t = target.Get(); t && a) {
        a->isStopped = Stay || Reacting;
        a->SetDestination(t->Position());
        a->stoppingDistance = StoppingDistance;
        if (!ReachDestination()) {
            if (motor) motor->Move(a->velocity, false);
            return;
        }
    }
    if (motor) motor->Move(engine::Vector3::Zero(), false);
}

// Overwrites Reacting and LookingAround each frame, so a value an action gives them lasts only
// until this runs in the next Update. Without an animator they keep what was last set.
void AIController::ReadAnimator() {
    engine::AnimationController* animator = m_Animator.Get();
    if (!animator) return;
    Reacting = animator->GetBool("Interacting");
    LookingAround = animator->GetBool("LookingAround");
    animator->SetBool("Detect", Detect);
}

bool AIController::ReachDestination() const {
    const engine::NavAgent* a = agent.Get();
    // Written as a negated <= so that a NaN distance counts as not arrived.
    if (!a || a->pathPending || !(a->remainingDistance <= a->stoppingDistance)) return false;
    // Being within the stopping distance is not enough: the agent must also have no path left or
    // stand still. A partial path, which ends short of the destination, never counts as arrival.
    return (!a->hasPath || a->velocity.SqrMagnitude() == 0) && a->pathStatus == engine::NavPathStatus::PathComplete;
}

// Having no route, an index outside it, an empty waypoint or a waypoint without a timer all come
// to the same: one warning and a dwell of 0 seconds.
void AIController::PatrolWaypointStay() {
    const WayPointGenerator* route = Waypoints.Get();
    const int count = route ? static_cast<int>(route->waypoints.size()) : 0;
    const engine::Transform* waypoint =
        CurrentWaypoint >= 0 && CurrentWaypoint < count ? route->waypoints[CurrentWaypoint].Get() : nullptr;
    const WaypointPatrolTimer* timer = waypoint ? waypoint->GetComponent<WaypointPatrolTimer>() : nullptr;
    if (!timer) WarnOnce("has a waypoint without a WaypointPatrolTimer: it does not dwell there");
    StartRoutine(Dwell(timer ? timer->waitTimer : 0));
}

// Stay makes Movement stop the agent and StopAgent return true for as long as the wait lasts.
engine::Routine AIController::Dwell(float seconds) {
    Stay = true;
    co_await engine::WaitSeconds(seconds);
    Stay = false;
}

// The cut-scene director starts a cut-scene again when asked while it plays, so a catch asked for every
// frame would never play out: it is started once per stay in the state.
void AIController::Caught() {
    if (CaughtPlayed) return;
    CaughtPlayed = true;
    if (TimelineController* cutscene = m_TimlineController.Get()) cutscene->Play();
}

// A transition to no state at all counts as staying.
void AIController::TransitionToState(AIState* next) {
    // RemainInState is a marker rather than a state to enter: asking for it leaves the current
    // state and its flags untouched.
    if (!next || next == RemainInState.Get()) return;
    // Compared before CurrentState is replaced, or the two would always be equal. Entering the
    // same state again keeps CaughtPlayed, so the cut-scene is not started twice, yet still clears
    // the reaction flags.
    if (next != CurrentState.Get()) CaughtPlayed = false;
    CurrentState = next;
    Reacting = false;
    SingleReaction = false;
}

void AIController::SetTarget(engine::Transform* t) { target = t; }

void AIController::SetTargetPlayer() {
    if (GameManager* gm = GameManager::Instance())
        if (engine::AnimationController* player = gm->Player.Get()) target = player->transform();
}

void AIController::OverideWaypoints(WayPointGenerator* w) {
    Waypoints = w;
    // Back to the first waypoint, as the old index may lie beyond the end of the new route.
    CurrentWaypoint = 0;
    Stay = false;
}

void AIController::OnStateExit() {
    Reacting = false;
    SingleReaction = false;
}

bool AIController::StopAgent() const { return Stay || Reacting; }

// The first test keeps two empty references from matching, so Detect stays false when no player
// was found.
bool AIController::TargetisPlayer() const { return target.Get() && target.Get() == Player.Get(); }

// Gives a level unit vector for an angle measured from +z towards +x: 0 is (0, 0, 1) and 90 is (1,
// 0, 0). A local angle first gets the character's yaw added, so 30 on a character turned by 60
// points along +x.
engine::Vector3 AIController::DirFromAngel(float angleInDegrees, bool angleIsGlobal) const {
    if (!angleIsGlobal) angleInDegrees += transform()->EulerAngles().y;
    const float radians = angleInDegrees * 0.017453292f;
    return {std::sin(radians), 0, std::cos(radians)};
}

// Each text is remembered per controller, so a problem met again at every waypoint is logged once.
void AIController::WarnOnce(const char* text) {
    if (std::find(warned_.begin(), warned_.end(), text) != warned_.end()) return;
    warned_.push_back(text);
    engine::Log::Warningf("Lume.AIController on {}: {}", gameObject()->Path(), text);
}

}  // namespace Lume
