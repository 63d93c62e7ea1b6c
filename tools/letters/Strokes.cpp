#include "tools/letters/Strokes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/math/Bezier.h"

namespace letters {

float Point::Length() const {
    return std::sqrt(x * x + y * y);
}

Point BezierStroke::At(float t) const {
    const int curves = CurveCount();
    if (curves < 1) return points.empty() ? Point{} : points.front();
    t = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(curves);
    const int i = std::min(static_cast<int>(t), curves - 1);
    const auto k = static_cast<size_t>(i * 3);
    return engine::CubicBezier(points[k], points[k + 1], points[k + 2], points[k + 3], t - static_cast<float>(i));
}

namespace {

float Turn(Point a, Point b, Point c) {
    const Point u = b - a, v = c - b;
    const float lu = u.Length(), lv = v.Length();
    if (lu == 0 || lv == 0) return 0;
    const float cosine = std::clamp((u.x * v.x + u.y * v.y) / (lu * lv), -1.0f, 1.0f);
    return std::acos(cosine) * 180 / std::numbers::pi_v<float>;
}

// `run` resampled at `pieces` + 1 points evenly spaced along it, both ends kept.
std::vector<Point> Resample(const std::vector<Point>& run, int pieces) {
    std::vector<float> at{0};
    for (size_t i = 1; i < run.size(); ++i) at.push_back(at.back() + (run[i] - run[i - 1]).Length());
    std::vector<Point> out;
    size_t seg = 1;
    for (int k = 0; k <= pieces; ++k) {
        const float want = at.back() * static_cast<float>(k) / static_cast<float>(pieces);
        while (seg + 1 < run.size() && at[seg] < want) ++seg;
        const float span = at[seg] - at[seg - 1];
        const float f = span > 0 ? std::clamp((want - at[seg - 1]) / span, 0.0f, 1.0f) : 0;
        out.push_back(run[seg - 1] + (run[seg] - run[seg - 1]) * f);
    }
    out.back() = run.back();
    return out;
}

Point Unit(Point v) {
    const float length = v.Length();
    return length > 0 ? v * (1 / length) : Point{};
}

// The font's points are a polygon round its curves: a smooth curve through them, sampled densely. The
// tangents are as long as each span, so that long straight spans beside short ones do not overshoot.
std::vector<Point> Smoothed(const std::vector<Point>& run, bool closed) {
    constexpr int kSamples = 8;
    const size_t n = run.size();
    const auto direction = [&](size_t k) {
        if (k > 0 && k + 1 < n) return Unit(run[k + 1] - run[k - 1]);
        if (closed) return Unit(run[1] - run[n - 2]);
        return k == 0 ? Unit(run[1] - run[0]) : Unit(run[n - 1] - run[n - 2]);
    };
    std::vector<Point> out{run.front()};
    for (size_t k = 0; k + 1 < n; ++k) {
        const float span = (run[k + 1] - run[k]).Length();
        const Point c1 = run[k] + direction(k) * (span / 3), c2 = run[k + 1] - direction(k + 1) * (span / 3);
        for (int i = 1; i <= kSamples; ++i)
            out.push_back(engine::CubicBezier(run[k], c1, c2, run[k + 1], static_cast<float>(i) / kSamples));
    }
    return out;
}

float RunLength(const std::vector<Point>& run) {
    float length = 0;
    for (size_t i = 1; i < run.size(); ++i) length += (run[i] - run[i - 1]).Length();
    return length;
}

}  // namespace

// Each run between corners (or the whole closed stroke, when it has none) is smoothed, resampled evenly
// and passed through by Catmull-Rom curves, written as Béziers: tangents are one-sided at a run's ends, so
// corners stay sharp, and wrap around on a closed run.
BezierStroke ToBezier(const std::vector<Point>& polyline, float step, float cornerDegrees) {
    std::vector<Point> p;
    for (Point q : polyline)
        if (p.empty() || !(q == p.back())) p.push_back(q);
    BezierStroke out;
    if (p.size() < 2) {
        const Point q = p.empty() ? Point{} : p.front();
        out.points = {q, q, q, q};
        out.modes = {JointMode::Free, JointMode::Free};
        return out;
    }
    out.loop = p.size() > 2 && p.front() == p.back();
    std::vector<size_t> corners{0};
    for (size_t i = 1; i + 1 < p.size(); ++i)
        if (Turn(p[i - 1], p[i], p[i + 1]) > cornerDegrees) corners.push_back(i);
    corners.push_back(p.size() - 1);
    const bool closedSmooth =
        out.loop && corners.size() == 2 && Turn(p[p.size() - 2], p[0], p[1]) <= cornerDegrees;

    out.points.push_back(p.front());
    out.modes.push_back(closedSmooth ? JointMode::Aligned : JointMode::Free);
    for (size_t c = 0; c + 1 < corners.size(); ++c) {
        const std::vector<Point> run = Smoothed(std::vector<Point>(p.begin() + static_cast<long>(corners[c]),
                                                                   p.begin() + static_cast<long>(corners[c + 1]) + 1),
                                                closedSmooth);
        const float length = RunLength(run);
        out.length += length;
        const int pieces = std::max(1, static_cast<int>(std::lround(length / step)));
        std::vector<Point> q = Resample(run, pieces);
        const size_t n = q.size();
        const auto tangent = [&](size_t k) {
            if (k > 0 && k + 1 < n) return (q[k + 1] - q[k - 1]) * 0.5f;
            if (closedSmooth) return (q[1] - q[n - 2]) * 0.5f;  // q[0] and q[n-1] are the same point
            return k == 0 ? q[1] - q[0] : q[n - 1] - q[n - 2];
        };
        for (size_t k = 0; k + 1 < n; ++k) {
            out.points.push_back(q[k] + tangent(k) * (1.0f / 3));
            out.points.push_back(q[k + 1] - tangent(k + 1) * (1.0f / 3));
            out.points.push_back(q[k + 1]);
            const bool runEnd = k + 2 == n;
            out.modes.push_back(runEnd && !closedSmooth ? JointMode::Free : JointMode::Aligned);
        }
    }
    return out;
}

}  // namespace letters
