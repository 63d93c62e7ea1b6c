/*
 * Evaluates a chain of cubic Bezier curves in which neighbours share an end point, and returns
 * position and velocity in world space. CurveAt picks the curve for a t over the whole spline;
 * both getters test HasCurve first, since it indexes four control points.
 */
#include "game/minigames/BezierSpline.h"

#include <algorithm>

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/math/Bezier.h"

// Returns the index of the curve's first control point and rewrites t to the position within that
// curve. With two curves, 0.75 scales to 1.5: curve 1, t 0.5, index 3.
int BezierSpline::CurveAt(float& t) const {
    // The end is handled apart: scaled like the rest, t = 1 would select a curve after the last
    // one.
    if (t >= 1) {
        t = 1;
        return ControlPointCount() - 4;
    }
    t = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(CurveCount());
    const int i = static_cast<int>(t);
    t -= static_cast<float>(i);
    return i * 3;
}

engine::Vector3 BezierSpline::GetPoint(float t) const {
    if (!HasCurve()) return transform()->Position();
    const auto i = static_cast<size_t>(CurveAt(t));
    return transform()->TransformPoint(
        engine::CubicBezier(points[i], points[i + 1], points[i + 2], points[i + 3], t));
}

engine::Vector3 BezierSpline::GetVelocity(float t) const {
    if (!HasCurve()) return engine::Vector3::Zero();
    const auto i = static_cast<size_t>(CurveAt(t));
    // A velocity is a direction, so it is transformed without the object's position.
    return transform()->TransformVector(
        engine::CubicBezierDerivative(points[i], points[i + 1], points[i + 2], points[i + 3], t));
}

void BezierSpline::Register(engine::Registry& r) {
    r.Enum<BezierControlPointMode>("BezierControlPointMode")
        .Value("Free", BezierControlPointMode::Free)
        .Value("Aligned", BezierControlPointMode::Aligned)
        .Value("Mirrored", BezierControlPointMode::Mirrored);
    r.Component<BezierSpline>("BezierSpline")
        .Field("points", &BezierSpline::points)
        .Field("modes", &BezierSpline::modes)
        .Field("loop", &BezierSpline::loop)
        .Field("frequency", &BezierSpline::frequency);
}
