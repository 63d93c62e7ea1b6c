// A light that flashes along a curve when told to (the lamp's flash as the birthday candles are blown
// out): Play switches it on and runs the curve once over GraphScaleX seconds.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/AnimationCurve.h"

namespace engine {
class Registry;
}

class ManualLightBehavior : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    engine::AnimationCurve LightCurve;
    float GraphScaleX = 1;  ///< seconds the curve's 0..1 takes
    float GraphScaleY = 1;  ///< the curve's values are divided by it

    void Play();
    void Update() override;

  private:
    bool started_ = false;
    double startTime_ = 0;
};
