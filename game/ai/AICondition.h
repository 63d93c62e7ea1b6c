// The base of the questions a non-player character's state asks each frame to choose its next state
// (is the player in sight, close enough to catch, still near): data assets shared by every character,
// holding no per-character state.
#pragma once

#include "engine/core/Asset.h"

namespace engine {
class Registry;
}

namespace Lume {

class AIController;

class AICondition : public engine::Asset {
  public:
    static void Register(engine::Registry& registry);

    virtual bool Condition(AIController& controller) = 0;
    /// Draws the radii and cones the condition tests while the controller's Debug is set.
    virtual void DrawGizmos(AIController& controller);
};

}  // namespace Lume
