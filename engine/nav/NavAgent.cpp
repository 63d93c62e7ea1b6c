/*
 * Connects an agent to the navigation system and to reflection. Enabling adds it to NavSystem and
 * disabling removes it. SetDestination only records the request and raises flags, while Warp is
 * passed on at once.
 */
#include "engine/nav/NavAgent.h"

#include "engine/core/Reflect.h"
#include "engine/nav/NavSystem.h"

namespace engine {

void NavAgent::Register(Registry& r) {
    using A = NavAgent;
    // destination is a property, not a plain field, so that a write goes through SetDestination
    // and raises its flags.
    r.Component<A>("NavAgent")
        .Property<Vector3>(
            "destination", [](const A& a) { return a.Destination(); },
            [](A& a, Vector3 v) { a.SetDestination(v); })
        .Field("isStopped", &A::isStopped)
        .Field("speed", &A::speed)
        .Field("acceleration", &A::acceleration)
        .Field("angularSpeed", &A::angularSpeed)
        .Field("stoppingDistance", &A::stoppingDistance)
        .Field("radius", &A::radius)
        .Field("height", &A::height)
        .Field("updatePosition", &A::updatePosition)
        .Field("updateRotation", &A::updateRotation)
        .Field("updateUpAxis", &A::updateUpAxis)
        .Field("velocity", &A::velocity, kRuntime)
        .Field("desiredVelocity", &A::desiredVelocity, kRuntime)
        .Field("pathPending", &A::pathPending, kRuntime)
        .Field("remainingDistance", &A::remainingDistance, kRuntime)
        .Field("hasPath", &A::hasPath, kRuntime)
        .Field("pathStatus", &A::pathStatus, kRuntime)
        .Field("isOnOffMeshLink", &A::isOnOffMeshLink, kRuntime)
        .Field("isOnNavMesh", &A::isOnNavMesh, kRuntime);
}

// Within a centimetre the request stands, so that asking every frame for a still target costs nothing.
void NavAgent::SetDestination(Vector3 target) {
    // 1e-4 is 0.01 m squared. The comparison is with the last accepted target, so a slow drift
    // adds up until it counts. hasDestination_ lets a first request near the origin through.
    if (hasDestination_ && (target - destination_).SqrMagnitude() < 1e-4f) return;
    destination_ = target;
    hasDestination_ = true;
    destinationDirty_ = true;
    arrived_ = false;
    pathPending = true;
}

bool NavAgent::Warp(Vector3 position) { return NavSystem::Get().Warp(*this, position); }

void NavAgent::OnEnable() { NavSystem::Get().AddAgent(this); }

void NavAgent::OnDisable() {
    // Find may give null, and then there is no system to leave.
    if (NavSystem* system = NavSystem::Find()) system->RemoveAgent(this);
}

}  // namespace engine
