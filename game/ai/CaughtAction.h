// The player has been caught: plays the catch's cut-scene (which decides what follows).
#pragma once

#include "game/ai/AIAction.h"

namespace Lume {

class CaughtAction : public AIAction {
  public:
    static void Register(engine::Registry& registry);

    void Act(AIController& controller) override;
};

}  // namespace Lume
