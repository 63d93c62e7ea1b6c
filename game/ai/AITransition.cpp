/*
 * Registers a transition as a record rather than an asset, because a state holds its transitions
 * by value in its own list.
 */
#include "game/ai/AITransition.h"

#include "engine/core/Reflect.h"
#include "game/ai/AICondition.h"
#include "game/ai/AIState.h"

namespace Lume {

void AITransition::Register(engine::Registry& r) {
    r.Record<AITransition>("Lume.AITransition")
        .Field("Condition", &AITransition::Condition)
        .Field("TrueState", &AITransition::TrueState)
        .Field("FalseState", &AITransition::FalseState);
}

}  // namespace Lume
