/*
 * Registers the patrol route with its waypoint list and marker radius, so both can be set as data.
 */
#include "game/ai/WayPointGenerator.h"

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"

void WayPointGenerator::Register(engine::Registry& r) {
    r.Component<WayPointGenerator>("WayPointGenerator")
        .Field("GizmozRadius", &WayPointGenerator::GizmozRadius)
        .Field("waypoints", &WayPointGenerator::waypoints);
}
