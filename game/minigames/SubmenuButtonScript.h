// One title button of the submenu, copied from the button template: as wide as the submenu's share of
// the screen, and opening the game its title names.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class LayoutElement;
class Registry;
class Sprite;
}  // namespace engine

class SubmenuControl;

class SubmenuButtonScript : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    int miniGameID = 0;  ///< the button's index in its title list
    engine::Ref<engine::Sprite> spriteButton;
    engine::Ref<engine::LayoutElement> layout;
    engine::Ref<SubmenuControl> parent;

    /// Opens the scene the submenu maps this button's title to.
    void OnButtonClick();

    void Start() override;
};
