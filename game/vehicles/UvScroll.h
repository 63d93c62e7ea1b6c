// Scrolls a surface's main texture (running water in the garden's paddling pool, a conveyor belt at the
// checkout) at a steady speed.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Registry;
}

class UvScroll : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    float scrollSpeed_u = 0.5f;  ///< texture widths per second
    float scrollSpeed_v = 0.5f;

    void Start() override;
    void Update() override;

  private:
    double started_ = 0;
};
