// Presses the button beside it when a named input button goes down, while the button can be used: the
// HUD's action button answers E and a gamepad's X ("Action").
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace engine {

class Registry;

class ButtonShortcut : public Behaviour {
  public:
    static void Register(Registry& registry);

    std::string input = "Action";

    void Update() override;
};

}  // namespace engine
