// Lets a scene list press a button: runs the button's click list as a player's press would.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Registry;
}  // namespace engine

class ButtonInvoker : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    engine::Ref<engine::Button> Button;

    void OnClickInvokeButtton();
};
