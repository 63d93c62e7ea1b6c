// Marks a family build in the scene: five seconds after it starts, and whenever it is switched off, it
// sets "IsFamily" and removes the in-house ads.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Registry;
}

class NutralBuild : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    void Start() override;
    void OnDisable() override;
};
