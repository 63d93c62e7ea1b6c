// A slider: a value between a minimum and a maximum, set by code (progress bars) or by a pointer pressed
// and dragged along the slider's rectangle from left (minimum) to right (maximum). Every change of the
// value runs onValueChanged with the new value.
#pragma once

#include "engine/ui/FloatEventList.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Registry;

class Slider : public Selectable, public PressHandler, public DragHandler {
  public:
    static void Register(Registry& registry);

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    FloatEventList onValueChanged;

    /// Within minValue..maxValue, rounded to a whole number when wholeNumbers is set.
    float Value() const { return Constrain(value_); }
    /// Runs onValueChanged when the constrained value differs from the current one.
    void SetValue(float value);
    void SetValueWithoutNotify(float value) { value_ = Constrain(value); }
    /// Sets the value at a fraction of the way from minValue to maxValue, clamped to 0..1.
    void SetNormalizedValue(float fraction);

    void OnPress(const PointerEvent& event) override;
    void OnDragMove(const PointerEvent& event) override;

  private:
    float Constrain(float value) const;
    void FollowPointer(const PointerEvent& event);

    float value_ = 0;
};

}  // namespace engine
