// The brain of a non-player character (a grown-up walking a round, noticing the player, giving chase):
// it steers a navigation agent on a child object toward its target, feeds the agent's velocity into the
// character's own motor (the player's motor), turns the head toward the player while it is the target,
// and each frame runs the current state's actions and then its transitions. Nothing runs until the
// gameplay scene's GameManager has been found.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class AnimationController;
class LookAtIK;
class NavAgent;
class ParticleEffect;
class Registry;
class Transform;
}  // namespace engine

class WayPointGenerator;

namespace Lume {

class AIState;
class CharacterController;
class TimelineController;

class AIController : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    engine::Ref<AIState> CurrentState;   ///< the running state; the first one from the scene
    engine::Ref<AIState> RemainInState;  ///< a transition to this state means "stay"
    engine::Ref<WayPointGenerator> Waypoints;
    engine::Ref<engine::Transform> Eyes;    ///< where the sight ray starts
    engine::Ref<engine::Transform> target;  ///< where the agent heads
    float StoppingDistance = 2;             ///< m, the agent's, applied every frame
    engine::Ref<engine::ParticleEffect> DetectionParticle;  ///< shown while looking around
    bool Debug = false;  ///< draws the current state's radii and cones in the window

    // Run-time state.
    engine::Ref<engine::NavAgent> agent;
    engine::Ref<CharacterController> character;
    int CurrentWaypoint = 0;
    bool Stay = false;            ///< dwelling at a waypoint
    bool Reacting = false;        ///< a reaction animation runs ("Interacting")
    bool LookingAround = false;   ///< mirrored from the animation controller
    bool SingleReaction = false;  ///< this state's single reaction has been played
    engine::Ref<engine::Transform> Player;
    engine::Ref<engine::AnimationController> m_Animator;
    engine::Ref<engine::LookAtIK> LookAt;
    bool Detect = false;  ///< the target is the player
    bool Init = false;    ///< the player has been found
    engine::Ref<TimelineController> m_TimlineController;  ///< the cut-scene of a catch
    /// The catch's cut-scene has been started in this stay in the current state.
    bool CaughtPlayed = false;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    /// No path pending, within the stopping distance, standing still (or without a path), path complete.
    bool ReachDestination() const;
    /// Dwells at the waypoint just reached for its timer's seconds.
    void PatrolWaypointStay();
    /// Plays the catch's cut-scene, once per stay in the current state.
    void Caught();
    void TransitionToState(AIState* next);

    void SetTarget(engine::Transform* t);
    void SetTargetPlayer();
    void OverideWaypoints(WayPointGenerator* w);
    void OnStateExit();
    bool StopAgent() const;
    bool TargetisPlayer() const;
    /// The horizontal unit vector (sin a, 0, cos a); not global: the character's own yaw is added first.
    engine::Vector3 DirFromAngel(float angleInDegrees, bool angleIsGlobal) const;

    /// Logs the warning `text` (a fixed text) once for this character, after its path.
    void WarnOnce(const char* text);

  private:
    engine::Routine FindPlayer();
    engine::Routine Dwell(float seconds);
    void Movement();
    void ReadAnimator();

    std::vector<const char*> warned_;
};

}  // namespace Lume
