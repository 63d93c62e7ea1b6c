/*
 * Passes each frame's call on to the controller; the action itself keeps no record of a cut-scene
 * already started.
 */
#include "game/ai/CaughtAction.h"

#include "engine/core/Reflect.h"
#include "game/ai/AIController.h"

namespace Lume {

void CaughtAction::Register(engine::Registry& r) {
    r.Asset<CaughtAction, AIAction>("Lume.CaughtAction");
}

void CaughtAction::Act(AIController& c) { c.Caught(); }

}  // namespace Lume
