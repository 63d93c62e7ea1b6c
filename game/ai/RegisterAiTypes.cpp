/*
 * Hands one registry to the AI types in turn, so that their reflected names, fields and operations
 * are known to the engine. Each type describes itself in its own Register; this function only
 * fixes which types take part and in what order. A new AI type needs its own call here.
 */
#include "game/ai/RegisterAiTypes.h"

#include "game/ai/AIAction.h"
#include "game/ai/AICondition.h"
#include "game/ai/AIController.h"
#include "game/ai/AIState.h"
#include "game/ai/AITransition.h"
#include "game/ai/CatAI.h"
#include "game/ai/CaughtAction.h"
#include "game/ai/ChaseAction.h"
#include "game/ai/ChaseCondition.h"
#include "game/ai/Curve.h"
#include "game/ai/LookForPlayerCondition.h"
#include "game/ai/PathFollow.h"
#include "game/ai/PathManager.h"
#include "game/ai/PathTarget.h"
#include "game/ai/PatrolAction.h"
#include "game/ai/ReactionAction.h"
#include "game/ai/TargetCaughtCondition.h"
#include "game/ai/WayPointGenerator.h"
#include "game/ai/WaypointPatrolTimer.h"

namespace game {

void RegisterAiTypes(engine::Registry& registry) {
    // The base types come ahead of the actions and conditions that name them as their base.
    Lume::AIAction::Register(registry);
    Lume::AICondition::Register(registry);
    Lume::AITransition::Register(registry);
    Lume::AIState::Register(registry);
    Lume::PatrolAction::Register(registry);
    Lume::ChaseAction::Register(registry);
    Lume::CaughtAction::Register(registry);
    Lume::ReactionAction::Register(registry);
    Lume::ChaseCondition::Register(registry);
    Lume::LookForPlayerCondition::Register(registry);
    Lume::TargetCaughtCondition::Register(registry);
    // From here on mostly scene components, registered by name without a base asset type.
    WayPointGenerator::Register(registry);
    WaypointPatrolTimer::Register(registry);
    Lume::AIController::Register(registry);
    CatAI::Register(registry);
    PathManager::Register(registry);
    PathTarget::Register(registry);
    PathFollow::Register(registry);
    Curve::Register(registry);
}

}  // namespace game
