// Makes its rectangle fill its parent's when it starts.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Registry;
}

class LevelAdSet : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);
    void Start() override;
};
