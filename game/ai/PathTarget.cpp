/*
 * Registers the PathTarget marker, which has no fields to expose.
 */
#include "game/ai/PathTarget.h"

#include "engine/core/Reflect.h"

void PathTarget::Register(engine::Registry& r) {
    r.Component<PathTarget>("PathTarget");
}
