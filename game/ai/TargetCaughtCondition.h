// Whether the player is within arm's reach of the character.
#pragma once

#include "engine/math/Color.h"
#include "game/ai/AICondition.h"

namespace Lume {

class TargetCaughtCondition : public AICondition {
  public:
    static void Register(engine::Registry& registry);

    float CaughtRadius = 1;  ///< m between the character's root and the player
    engine::Color GizmozColor = engine::Color::Red();

    bool Condition(AIController& controller) override;
    void DrawGizmos(AIController& controller) override;
};

}  // namespace Lume
