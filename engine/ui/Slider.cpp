/*
 * Keeps a slider's value in range and maps a pointer's place along the rectangle to it. Presses
 * and drags share FollowPointer, which passes a fraction to SetNormalizedValue and on to SetValue,
 * where listeners hear of a change. Constrain runs on writing and again on reading, so a range
 * changed later applies to the stored value too.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/math/Scalar.h"
#include "engine/ui/UIRect.h"

namespace engine {

float Slider::Constrain(float value) const {
    // The bounds are sorted because minValue may lie above maxValue: with 10 and 0, a fraction of
    // 0.25 gives 7.5 and the slider runs backwards.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    const float clamped = std::isnan(value) ? lo : Clamp(value, lo, hi);
    return wholeNumbers ? std::round(clamped) : clamped;
}

void Slider::SetValue(float value) {
    const float before = Value();
    value_ = Constrain(value);
    // The new value is stored before the listeners run, so one that reads Value() sees it.
    if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(LerpUnclamped(minValue, maxValue, Clamp01(fraction)));
}

void Slider::FollowPointer(const PointerEvent& event) {
    if (!IsInteractable()) return;
    const Rect area = UIRect::LocalRectOf(*transform());
    // Without a width there is no fraction to compute, and the division below would be by zero.
    if (area.width <= 0) return;
    const Vector3 local =
        transform()->InverseTransformPoint({event.position.x, event.position.y, transform()->Position().z});
    SetNormalizedValue((local.x - area.x) / area.width);
}

void Slider::OnPress(const PointerEvent& event) {
    FollowPointer(event);
}

void Slider::OnDragMove(const PointerEvent& event) {
    FollowPointer(event);
}

// The "value" property stores what it is given, unconstrained and without an event; reading
// constrains it, so the order in which value and range are set does not matter.
void Slider::Register(Registry& r) {
    r.Component<Slider, Selectable>("Slider")
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Property<float>(
            "value", [](const Slider& s) { return s.Value(); }, [](Slider& s, float v) { s.value_ = v; })
        .Field("onValueChanged", &Slider::onValueChanged)
        .Op("SetValue", &Slider::SetValue);
}

}  // namespace engine
