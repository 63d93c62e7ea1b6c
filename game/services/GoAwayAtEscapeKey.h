// Shows the banner's second element once per launch when the build has no banner strip.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Registry;
}

class GoAwayAtEscapeKey : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);
    void Update() override;
};
