// Switches its object off when it starts.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Registry;
}

class disable_em : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);
    void Start() override;
};
