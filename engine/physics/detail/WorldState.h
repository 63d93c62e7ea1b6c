// Everything behind a physics World. Engine modules built on the same physics library (the vehicle) reach
// the simulation through here; game code never includes this header.
#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include "engine/physics/StepEvents.h"
#include "engine/physics/detail/BodyTable.h"
#include "engine/physics/detail/BroadphaseBatch.h"
#include "engine/physics/detail/ContactDispatcher.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/PairFilter.h"

namespace engine::physics::detail {

class WorldState {
  public:
    WorldState();

    // Destroyed bottom up: the bodies leave the simulation first, telling the tracker as they go.
    btDefaultCollisionConfiguration configuration;
    ContactTracker contacts{bodies};
    ContactDispatcher dispatcher{configuration, contacts};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;
    StepEvents events;
    float dampingStep = 0.02f;  // seconds: the step length the bodies' damping is set for
    /// Entered before every step, query and wheel ray.
    BroadphaseBatch entering;
    BodyTable bodies;
};

}  // namespace engine::physics::detail
