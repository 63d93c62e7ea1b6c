// How the camera controller moves from one virtual camera to the next: at once, or over a time with an
// ease, a straight line or a designer's curve.
#pragma once

#include "engine/math/AnimationCurve.h"

namespace engine {

class Registry;

enum class CameraBlendStyle { Cut, EaseInOut, Linear, Custom };

struct CameraBlend {
    static void Register(Registry& registry);

    CameraBlendStyle style = CameraBlendStyle::EaseInOut;
    float duration = 2;  ///< seconds
    /// Custom: the new camera's weight over the blend's normalised time 0..1.
    AnimationCurve curve;

    bool IsCut() const { return style == CameraBlendStyle::Cut || !(duration > 0); }
    /// The new camera's weight at normalised time t (0..1).
    float Weight(float t) const;
};

}  // namespace engine
