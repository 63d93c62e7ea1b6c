// A component that lays a curve out in world space (a letter's stroke), which the input script's trace
// step can follow with a finger or the pointer.
#pragma once

#include "engine/math/Vector3.h"

namespace engine {

class TracedCurve {
  public:
    virtual ~TracedCurve() = default;
    /// The curve's world position at t, from 0 (its start) to 1 (its end).
    virtual Vector3 CurvePoint(float t) const = 0;
};

}  // namespace engine
