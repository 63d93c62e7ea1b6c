/*
 * Keeps a button's held-down state and routes clicks through Press, so that one interactability
 * check guards onClick.
 */
#include "engine/ui/Button.h"

#include "engine/core/Reflect.h"

namespace engine {

void Button::OnPress(const PointerEvent& /*event*/) {
    // A press while not interactable leaves the flag false, even if the button becomes usable
    // before the release.
    pressed_ = IsInteractable();
}

void Button::OnRelease(const PointerEvent& /*event*/) {
    pressed_ = false;
}

void Button::OnClicked(const PointerEvent& /*event*/) {
    Press();
}

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::Register(Registry& r) {
    r.Component<Button, Selectable>("Button")
        .Field("onClick", &Button::onClick)
        .Op("Press", &Button::Press)
        .Property<bool>(
            "pressed", [](const Button& b) { return b.IsPressed(); }, nullptr, kRuntime);
}

}  // namespace engine
