// The base of what a non-player character does while a state is current (patrol, chase, react, catch):
// data assets shared by every character whose states list them, holding no per-character state; each
// frame the state runs its actions in order on the character's controller.
#pragma once

#include "engine/core/Asset.h"

namespace engine {
class Registry;
}

namespace Lume {

class AIController;

class AIAction : public engine::Asset {
  public:
    static void Register(engine::Registry& registry);

    virtual void Act(AIController& controller) = 0;
    /// Draws what the action works with while the controller's Debug is set; nothing by default.
    virtual void DrawGizmos(AIController& controller);
};

}  // namespace Lume
