// Cubic Bézier curves, for any point type with + and scaling by a float (the engine's vectors, a tool's
// own points): the point and the derivative at t, clamped to [0, 1].
#pragma once

#include <algorithm>

namespace engine {

template <class P>
P CubicBezier(const P& p0, const P& p1, const P& p2, const P& p3, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

template <class P>
P CubicBezierDerivative(const P& p0, const P& p1, const P& p2, const P& p3, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = 1 - t;
    return (p1 + p0 * -1.0f) * (3 * u * u) + (p2 + p1 * -1.0f) * (6 * u * t) + (p3 + p2 * -1.0f) * (3 * t * t);
}

}  // namespace engine
