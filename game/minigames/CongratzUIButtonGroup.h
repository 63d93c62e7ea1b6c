// The congratulations overlay of the learning games: hidden when it starts, shown (opaque, usable and
// catching the pointer) and hidden again by the games and its own back button.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Registry;
class UIGroup;
}  // namespace engine

class CongratzUIButtonGroup : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    engine::Ref<engine::Button> backButton;
    engine::Ref<engine::UIGroup> canvas;

    void OnActivatingUI(bool a);
    void OnBackButtonClicked() { OnActivatingUI(false); }

    void Start() override;
};
