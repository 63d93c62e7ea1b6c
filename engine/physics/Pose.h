#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::physics {

/// Where a body is: the origin of its frame and its orientation, in world space.
struct Pose {
    Vector3 position;     ///< metres
    Quaternion rotation;  ///< normalised on use
};

}  // namespace engine::physics
