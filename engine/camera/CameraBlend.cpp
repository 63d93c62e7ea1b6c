/*
 * Registers the blend settings for data files and turns normalised blend time into the new
 * camera's weight, according to the style.
 */
#include "engine/camera/CameraBlend.h"

#include "engine/core/Reflect.h"
#include "engine/math/Scalar.h"

namespace engine {

void CameraBlend::Register(Registry& r) {
    r.Enum<CameraBlendStyle>("CameraBlendStyle")
        .Value("Cut", CameraBlendStyle::Cut)
        .Value("EaseInOut", CameraBlendStyle::EaseInOut)
        .Value("Linear", CameraBlendStyle::Linear)
        .Value("Custom", CameraBlendStyle::Custom);
    r.Record<CameraBlend>("CameraBlend")
        .Field("style", &CameraBlend::style)
        .Field("duration", &CameraBlend::duration)
        .Field("curve", &CameraBlend::curve);
}

float CameraBlend::Weight(float t) const {
    switch (style) {
        case CameraBlendStyle::Cut:
            return 1;
        case CameraBlendStyle::EaseInOut:
            return SmoothStep(0, 1, t);
        case CameraBlendStyle::Linear:
            return Clamp01(t);
        case CameraBlendStyle::Custom:
            // Unlike the linear case the result is not clamped, so a curve may overshoot 0..1.
            return curve.Evaluate(t);
    }
    // Reached only with a value outside the enumeration; the new camera then counts fully.
    return 1;
}

}  // namespace engine
