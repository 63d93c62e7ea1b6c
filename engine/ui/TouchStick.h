// The on-screen stick of the touch rig: while interactable, a pointer (finger or mouse) pressed on it and
// dragged steers two virtual axes by its offset from the stick's centre as a fraction of the radius
// (-1..1, clamped to the circle), and an optional knob follows the pointer within the radius. The axes
// are written only while the stick is held and once more, to 0, when it lets go (released, disabled or
// destroyed), so that keys and input scripts keep the axes otherwise.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Registry;
class UIRect;

class TouchStick : public Selectable, public PressHandler, public ReleaseHandler, public DragHandler {
  public:
    static void Register(Registry& registry);

    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    float radius = 80;  ///< canvas units the pointer moves from the centre for a full axis
    /// Moved with the pointer, within the radius; anchored at the stick's centre.
    Ref<UIRect> knob;

    bool IsHeld() const { return pointer_.has_value(); }
    /// The axes' values while held; zero otherwise.
    Vector2 Value() const { return value_; }

    void OnPress(const PointerEvent& event) override;
    void OnRelease(const PointerEvent& event) override;
    void OnDragStart(const PointerEvent& event) override { Follow(event); }
    void OnDragMove(const PointerEvent& event) override { Follow(event); }
    void OnDisable() override { LetGo(); }

  private:
    void Follow(const PointerEvent& event);
    void Write(Vector2 value);
    void LetGo();

    std::optional<int> pointer_;  ///< the pointer holding the stick
    Vector2 value_;
    Vector2 knobRest_;  ///< the knob's anchored position before the press
};

}  // namespace engine
