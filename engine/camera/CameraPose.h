// Where a camera is, where it looks and how wide: what virtual cameras offer and the controller shows.
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

struct CameraPose {
    Vector3 position;
    Quaternion rotation;
    float fieldOfView = 60;  ///< vertical, degrees
};

/// From a toward b by weight w; weights outside 0..1 (a custom blend curve's overshoot) extrapolate.
CameraPose BlendPoses(const CameraPose& a, const CameraPose& b, float w);

}  // namespace engine
