/*
 * Registers the PathFollow marker, which has no fields to expose.
 */
#include "game/ai/PathFollow.h"

#include "engine/core/Reflect.h"

void PathFollow::Register(engine::Registry& r) {
    r.Component<PathFollow>("PathFollow");
}
