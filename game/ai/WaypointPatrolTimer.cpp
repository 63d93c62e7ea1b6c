/*
 * Registers the waypoint's waiting time, so it can be set per waypoint.
 */
#include "game/ai/WaypointPatrolTimer.h"

#include "engine/core/Reflect.h"

void WaypointPatrolTimer::Register(engine::Registry& r) {
    r.Component<WaypointPatrolTimer>("WaypointPatrolTimer").Field("waitTimer", &WaypointPatrolTimer::waitTimer);
}
