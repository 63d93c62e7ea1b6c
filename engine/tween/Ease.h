// Easing curves: how a tween's progress (0 to 1 in time) maps to its progress in value. "In" curves start
// slowly, "Out" curves end slowly, "InOut" do both; Back overshoots, Elastic springs, Bounce bounces.
#pragma once

namespace engine {

class Registry;

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce
};

/// The eased value at time fraction t, clamped to 0..1 first; exactly 0 at 0 and 1 at 1. Back and
/// Elastic curves leave 0..1 in between.
float Evaluate(Ease ease, float t);

void RegisterEase(Registry& registry);

}  // namespace engine
