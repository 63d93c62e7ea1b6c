/*
 * Writes the chase into the controller every frame: speed, target and an end to any dwelling. The
 * moving itself is left to the controller.
 */
#include "game/ai/ChaseAction.h"

#include "engine/core/Reflect.h"
#include "engine/nav/NavAgent.h"
#include "game/ai/AIController.h"

namespace Lume {

void ChaseAction::Register(engine::Registry& r) {
    r.Asset<ChaseAction, AIAction>("Lume.ChaseAction").Field("ChaseSpeed", &ChaseAction::ChaseSpeed);
}

void ChaseAction::Act(AIController& c) {
    if (engine::NavAgent* agent = c.agent.Get()) agent->speed = ChaseSpeed;
    c.Stay = false;
    c.target = c.Player;
}

}  // namespace Lume
