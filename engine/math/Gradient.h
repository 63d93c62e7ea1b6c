#pragma once

#include <vector>

#include "engine/math/Color.h"

namespace engine {

/// The colour (alpha ignored) of a gradient at a time in [0, 1].
struct GradientColorKey {
    Color color;
    float time = 0;
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
};

/// A colour ramp over [0, 1] (trail and ribbon colours): colour and alpha are keyed separately.
class Gradient {
  public:
    /// Any order.
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;

    /// Colour and alpha each blend linearly between the keys around t and hold the nearest key's
    /// value outside them; white without colour keys, opaque without alpha keys.
    Color Evaluate(float t) const;
};

}  // namespace engine
