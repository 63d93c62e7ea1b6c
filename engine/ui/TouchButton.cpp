/*
 * Ties a virtual button to the one pointer that pressed it. pointer_ is both the held state and
 * the identity a release must match, and a release and disabling both end in LetGo.
 */
#include "engine/ui/TouchButton.h"

#include "engine/core/Reflect.h"
#include "engine/input/Input.h"

namespace engine {

// Only while interactable; a second pointer pressed while the button is held is ignored.
void TouchButton::OnPress(const PointerEvent& event) {
    if (pointer_ || !IsInteractable()) return;
    pointer_ = event.pointerId;
    Input::Get().SetButton(buttonName, true);
}

void TouchButton::OnRelease(const PointerEvent& event) {
    // An empty pointer_ equals no id, so a release without an accepted press does nothing.
    if (pointer_ == event.pointerId) LetGo();
}

void TouchButton::LetGo() {
    // Keeps disabling an idle touch button from writing a release for a press it never made.
    if (!pointer_) return;
    pointer_.reset();
    Input::Get().SetButton(buttonName, false);
}

void TouchButton::Register(Registry& r) {
    r.Component<TouchButton, Selectable>("TouchButton")
        .Field("buttonName", &TouchButton::buttonName)
        .Property<bool>(
            "held", [](const TouchButton& b) { return b.IsHeld(); }, nullptr, kRuntime);
}

}  // namespace engine
