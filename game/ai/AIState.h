// A state of a non-player character's state machine, as a data asset shared by every character in it:
// the actions it runs each frame, then its transitions, each of which may move the character on to
// another state.
#pragma once

#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "game/ai/AITransition.h"

namespace engine {
class Registry;
}

namespace Lume {

class AIAction;
class AIController;

class AIState : public engine::Asset {
  public:
    static void Register(engine::Registry& registry);

    std::vector<engine::Ref<AIAction>> Actions;  ///< run in order every frame
    std::vector<AITransition> Transitions;       ///< evaluated in order every frame

    /// DoAction, then CheckTransition.
    void UpdateState(AIController& controller);
    void DoAction(AIController& controller);
    /// Every transition is evaluated, also after an earlier one changed the state: among several that
    /// choose a real state, the last one wins.
    void CheckTransition(AIController& controller);
    /// The gizmos of the actions and of the transitions' conditions.
    void DrawGizmos(AIController& controller);
};

}  // namespace Lume
