// A push button: a click (press and release over it, without dragging) runs its onClick list while it is
// interactable. It is hit through a graphic on its object or below it (its background image, its label).
#pragma once

#include "engine/core/EventList.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Registry;

class Button : public Selectable, public PressHandler, public ReleaseHandler, public ClickHandler {
  public:
    static void Register(Registry& registry);

    EventList onClick;

    /// Held down by a pointer right now.
    bool IsPressed() const { return pressed_; }
    /// A press from the keyboard, a gamepad or a shortcut: runs onClick while interactable.
    void Press();

    void OnPress(const PointerEvent& event) override;
    void OnRelease(const PointerEvent& event) override;
    void OnClicked(const PointerEvent& event) override;
    void OnDisable() override { pressed_ = false; }

  private:
    bool pressed_ = false;
};

}  // namespace engine
