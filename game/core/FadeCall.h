// Covers the screen and uncovers it again around a wait, through the scene's Fading (for event lists).
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Registry;
}

class FadeCall : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    float Speed = 1;  ///< opacity per second

    /// Covers, waits `t` seconds of game time (while the cover runs), then uncovers.
    void Fade(float t);

  private:
    engine::Routine CoverAndUncover(float t);
};
