// A character steered over the navigation mesh toward a destination, avoiding the other agents: a crowd
// agent that follows its path corridor, crosses jump links, and by default moves and turns its object
// each frame. Characters moved by their own motor read its velocity as their input and put its object
// back where the motor took them; a move of the object by code is picked up at the next update (one of
// half a metre or less slides along the mesh, a longer one warps).
//
// The crowd is updated once per frame, in the animation phase before the animation controllers: values
// set during the frame take effect then, and the run-time fields hold what that update found.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavPath.h"

namespace engine {

class NavSystem;
class Registry;

class NavAgent : public Behaviour {
  public:
    static void Register(Registry& registry);

    bool isStopped = false;       ///< holds the agent where it is; its path is kept
    float speed = 3.5f;           ///< m/s, top speed along the path
    float acceleration = 8;       ///< m/s²
    float angularSpeed = 120;     ///< degrees/s, turning of its object (updateRotation)
    float stoppingDistance = 0;   ///< m from the destination where it stops
    float radius = 0.3f;          ///< m, for avoiding the other agents
    float height = 1.8f;          ///< m
    bool updatePosition = true;   ///< the agent moves its object
    bool updateRotation = true;   ///< the agent turns its object toward where it goes
    bool updateUpAxis = true;     ///< turning keeps its object upright

    // Run-time state, as the last crowd update left it.
    Vector3 velocity;         ///< m/s
    Vector3 desiredVelocity;  ///< m/s, where steering wanted to go before avoiding others
    bool pathPending = false;  ///< a destination was set and its path is still being worked out
    float remainingDistance = 0;  ///< m along the path to its end; 0 within 0.1 m of it, where it stops
    bool hasPath = false;
    NavPathStatus pathStatus = NavPathStatus::PathInvalid;
    bool isOnOffMeshLink = false;  ///< crossing a jump link
    bool isOnNavMesh = false;      ///< placed on the mesh

    Vector3 Destination() const { return destination_; }
    /// Asks for a path to the point (moved onto the mesh nearby); it is worked out at the next update.
    /// Setting the same point again changes nothing.
    void SetDestination(Vector3 target);
    /// Moves the agent (and its object) to the mesh point nearest `position` at once, keeping its
    /// destination; false when there is none nearby. Without a mesh yet, only the object moves.
    bool Warp(Vector3 position);

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class NavSystem;

    Vector3 destination_;
    bool hasDestination_ = false;
    bool destinationDirty_ = false;
    bool holding_ = false;  ///< stopped or arrived: the crowd agent is asked for zero velocity
    bool arrived_ = false;
    bool warnedOffMesh_ = false;
    int crowdIndex_ = -1;
    Vector3 placed_;  ///< where the last update left its object
};

}  // namespace engine
