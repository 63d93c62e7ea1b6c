#include "engine/ui/TouchStick.h"

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/ui/UIRect.h"

namespace engine {

// Only while interactable; a second pointer pressed while the stick is held is ignored.
void TouchStick::OnPress(const PointerEvent& event) {
    if (pointer_ || !IsInteractable()) return;
    pointer_ = event.pointerId;
    if (knob) knobRest_ = knob->AnchoredPosition();
    Follow(event);
}

void TouchStick::OnRelease(const PointerEvent& event) {
    if (pointer_ == event.pointerId) LetGo();
}

// The pointer is measured in the stick's own space (canvas units), from its rectangle's centre. A stick
// that stops being interactable while held (its UI group switched off) lets go.
void TouchStick::Follow(const PointerEvent& event) {
    if (pointer_ != event.pointerId) return;
    if (!IsInteractable()) {
        LetGo();
        return;
    }
    const Vector3 local =
        transform()->InverseTransformPoint({event.position.x, event.position.y, transform()->Position().z});
    Vector2 offset = Vector2{local.x, local.y} - UIRect::LocalRectOf(*transform()).Center();
    const bool steers = radius > 0;  // not with a zero, negative or NaN radius
    if (!steers)
        offset = Vector2::Zero();
    else if (offset.Magnitude() > radius)
        offset = offset.Normalized() * radius;
    if (knob) knob->SetAnchoredPosition(knobRest_ + offset);
    Write(steers ? offset / radius : Vector2::Zero());
}

void TouchStick::Write(Vector2 value) {
    value_ = value;
    Input& input = Input::Get();
    input.SetAxis(horizontalAxis, value.x);
    input.SetAxis(verticalAxis, value.y);
}

void TouchStick::LetGo() {
    if (!pointer_) return;
    pointer_.reset();
    if (knob) knob->SetAnchoredPosition(knobRest_);
    Write(Vector2::Zero());
}

void TouchStick::Register(Registry& r) {
    r.Component<TouchStick, Selectable>("TouchStick")
        .Field("horizontalAxis", &TouchStick::horizontalAxis)
        .Field("verticalAxis", &TouchStick::verticalAxis)
        .Field("radius", &TouchStick::radius)
        .Field("knob", &TouchStick::knob)
        .Property<bool>(
            "held", [](const TouchStick& s) { return s.IsHeld(); }, nullptr, kRuntime)
        .Property<Vector2>(
            "value", [](const TouchStick& s) { return s.Value(); }, nullptr, kRuntime);
}

}  // namespace engine
