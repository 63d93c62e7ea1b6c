// Letter strokes as the writing game authors them: a polyline (from the stroke font) turned into cubic
// Bézier curves joined end to start, sharp at its corners and smooth elsewhere, with curves of about
// the same length so that the game's even steps in t are even steps along the stroke.
#pragma once

#include <vector>

namespace letters {

struct Point {
    float x = 0, y = 0;
    friend Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
    friend Point operator*(Point a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Point a, Point b) { return a.x == b.x && a.y == b.y; }
    float Length() const;
};

/// The modes of the game's strokes, by their values there.
enum class JointMode { Free = 0, Aligned = 1 };

struct BezierStroke {
    std::vector<Point> points;     ///< 3 per curve and one more
    std::vector<JointMode> modes;  ///< one per joint: the ends, the corners and the smooth joints
    bool loop = false;             ///< it ends where it began
    float length = 0;              ///< along the polyline

    int CurveCount() const { return static_cast<int>(points.size() - 1) / 3; }
    /// The point at t in [0, 1], t evenly spread over the curves as the game spreads it.
    Point At(float t) const;
};

/// `polyline` as curves no longer than about `step`; corners turn by more than `cornerDegrees`.
BezierStroke ToBezier(const std::vector<Point>& polyline, float step, float cornerDegrees = 50);

}  // namespace letters
