// Fills an image over time: a progress or charge bar that runs from the component's start on.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Registry;
}  // namespace engine

class FillImage : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    engine::Ref<engine::Image> image;
    float FillAmount = 0;
    float Speed = 0;

    void Start() override;

  private:
    /// Adds FillAmount × Speed per second of game time in steps of 0.01 s. The image holds its fill at
    /// 1, so the routine goes on at full fill until the component stops; it never resets the fill.
    engine::Routine Fill();
};
