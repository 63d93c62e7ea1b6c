// A screen or panel the player works with keys or a gamepad as well as by pointer. While it is the menu
// shown last, the arrows, the d-pad or the left stick move the focus among its buttons and sliders (drawn
// with a frame once keys or a gamepad are used), Enter, Space or A presses the focused button, Tab goes
// to the next control, left and right move a focused slider, and Escape, B or a phone's back key runs
// onBack. A menu that is not navigable (the HUD during play, where the arrows walk) only hears back.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"

namespace engine {

class Registry;
class Selectable;

class Menu : public Behaviour {
  public:
    static void Register(Registry& registry);

    EventList onBack;
    bool navigable = true;
    /// The control focused when the menu is shown; its first control when unset.
    Ref<Selectable> firstSelected;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
