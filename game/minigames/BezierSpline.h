// One stroke of a letter in the writing game: cubic Bézier curves joined end to start, in the stroke's
// local space, and how many straight segments the game cuts it into. The trace step of input scripts can
// follow it (TracedCurve), as a finger would.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/ui/TracedCurve.h"

namespace engine {
class Registry;
}

/// How the control points beside a joint stay in line while a stroke is authored.
enum class BezierControlPointMode { Free = 0, Aligned = 1, Mirrored = 2 };

class BezierSpline : public engine::Behaviour, public engine::TracedCurve {
  public:
    static void Register(engine::Registry& registry);

    std::vector<engine::Vector3> points;  ///< 3 per curve and one more, local space
    std::vector<BezierControlPointMode> modes;  ///< one per joint
    bool loop = false;
    int frequency = 0;  ///< segments the stroke is cut into; 0 or less skips it

    bool Loop() const { return loop; }
    int ControlPointCount() const { return static_cast<int>(points.size()); }
    int CurveCount() const { return (ControlPointCount() - 1) / 3; }
    /// Enough control points for one curve at least.
    bool HasCurve() const { return CurveCount() >= 1; }
    /// The world position at t in [0, 1]; the stroke's own position when it has no curve.
    engine::Vector3 GetPoint(float t) const;
    /// The world-space derivative at t.
    engine::Vector3 GetVelocity(float t) const;
    engine::Vector3 GetDirection(float t) const { return GetVelocity(t).Normalized(); }

    engine::Vector3 CurvePoint(float t) const override { return GetPoint(t); }

  private:
    /// The first control point of the curve holding t, and t within that curve.
    int CurveAt(float& t) const;
};
