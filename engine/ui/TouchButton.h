// A button of the touch rig (jump, act): while interactable, it holds a virtual button down as long as a
// pointer (finger or mouse) is pressed on it, so that the button reads as pressed on the frame it goes
// down and as released on the frame the pointer lifts or the touch button is disabled or destroyed.
#pragma once

#include <optional>
#include <string>

#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Registry;

class TouchButton : public Selectable, public PressHandler, public ReleaseHandler {
  public:
    static void Register(Registry& registry);

    std::string buttonName = "Jump";

    bool IsHeld() const { return pointer_.has_value(); }

    void OnPress(const PointerEvent& event) override;
    void OnRelease(const PointerEvent& event) override;
    void OnDisable() override { LetGo(); }

  private:
    void LetGo();

    std::optional<int> pointer_;  ///< the pointer holding the button
};

}  // namespace engine
