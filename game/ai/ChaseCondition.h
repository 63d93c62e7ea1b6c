// Whether the player is still near enough to chase; when not, the character plays its "target lost"
// animation and the state moves on.
#pragma once

#include <string>

#include "engine/math/Color.h"
#include "game/ai/AICondition.h"

namespace Lume {

class ChaseCondition : public AICondition {
  public:
    static void Register(engine::Registry& registry);

    std::string TargetLostAnimationState = "TargetLost";
    float ChaseRadius = 5;  ///< m
    engine::Color GizmozColor = engine::Color::Yellow();

    bool Condition(AIController& controller) override;
    void DrawGizmos(AIController& controller) override;
};

}  // namespace Lume
