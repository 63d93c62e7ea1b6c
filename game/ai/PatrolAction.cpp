/*
 * Steers the agent along the controller's waypoints; the position in the route is kept in the
 * controller, not in this asset.
 */
#include "game/ai/PatrolAction.h"

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "game/ai/AIController.h"
#include "game/ai/WayPointGenerator.h"

namespace Lume {

void PatrolAction::Register(engine::Registry& r) {
    r.Asset<PatrolAction, AIAction>("Lume.PatrolAction").Field("PatrolSpeed", &PatrolAction::PatrolSpeed);
}

void PatrolAction::Act(AIController& c) {
    engine::NavAgent* agent = c.agent.Get();
    const WayPointGenerator* route = c.Waypoints.Get();
    const int count = route ? static_cast<int>(route->waypoints.size()) : 0;
    if (!agent) return;
    if (count == 0) {
        c.WarnOnce("patrols an empty route: it stands still");
        return;
    }
    // Brings an index that does not fit this route back to the start, before it is used below.
    if (c.CurrentWaypoint < 0 || c.CurrentWaypoint >= count) c.CurrentWaypoint = 0;
    agent->speed = PatrolSpeed;
    c.target = route->waypoints[c.CurrentWaypoint];
    // Stay keeps a dwell from starting twice. With three waypoints the index runs 0, 1, 2, 0.
    if (c.ReachDestination() && !c.Stay) {
        c.PatrolWaypointStay();
        c.CurrentWaypoint = (c.CurrentWaypoint + 1) % count;
    }
}

}  // namespace Lume
