// Plays a reaction (a surprised look, a shrug) when the character enters the state: once per entry, or
// again whenever the last one has finished.
#pragma once

#include <string>

#include "game/ai/AIAction.h"

namespace Lume {

class ReactionAction : public AIAction {
  public:
    static void Register(engine::Registry& registry);

    bool SingleReactionState = true;  ///< once per entry into the state
    std::string ReactionAnimationName;
    std::string ReactionFacialAnimationName;

    void Act(AIController& controller) override;
};

}  // namespace Lume
