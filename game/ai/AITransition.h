// One way out of a state: the condition asked each frame, and the state chosen when it holds or not
// (the controller's RemainInState means "stay").
#pragma once

#include "engine/core/Ref.h"

namespace engine {
class Registry;
}

namespace Lume {

class AICondition;
class AIState;

struct AITransition {
    static void Register(engine::Registry& registry);

    engine::Ref<AICondition> Condition;
    engine::Ref<AIState> TrueState;
    engine::Ref<AIState> FalseState;
};

}  // namespace Lume
