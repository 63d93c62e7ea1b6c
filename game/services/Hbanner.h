// Marks the banner strip as hidden ("Hbanner" 1) when its object is created.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Registry;
}

class Hbanner : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);
    void Awake() override;
};
