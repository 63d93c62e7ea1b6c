// Whether the character notices the player: by sight within its view cone and radius (the sight ray from
// its eyes must first hit the player's "PlayerDetectionBox"), or by hearing outside the cone, close
// behind it. Between the near and far hearing radii it only looks around.
#pragma once

#include <string>

#include "engine/math/Color.h"
#include "game/ai/AICondition.h"

namespace Lume {

class LookForPlayerCondition : public AICondition {
  public:
    static void Register(engine::Registry& registry);

    std::string DetectAnimationState = "Detect";
    std::string DetectFromBackAnimationState = "DetectFromBack";
    std::string LookingAroundAnimationBoolName = "LookingAround";
    float viewRadius = 0;       ///< m; nothing is noticed farther away, not even by hearing
    float hearCloseRadius = 0;  ///< m; closer outside the cone is heard
    float hearFarRadius = 0;    ///< m; closer outside the cone makes it look around
    float viewAngle = 0;        ///< degrees, the whole cone
    engine::Color ViewGizmozColor = engine::Color::Green();
    engine::Color HearCloseGizmozColor = engine::Color::Red();
    engine::Color HearFarGizmozColor = engine::Color::Yellow();

    bool Condition(AIController& controller) override;
    void DrawGizmos(AIController& controller) override;
};

}  // namespace Lume
