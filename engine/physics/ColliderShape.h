// What a collider asks the physics system to build, in its own local frame and before scaling. At the
// step after a field was written the system compares it with what it built, and rebuilds what differs.
#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"

namespace engine {

class Mesh;

struct ColliderShape {
    enum class Kind : uint8_t { Box, Sphere, Capsule, Mesh };

    Kind kind = Kind::Box;
    bool isTrigger = false;
    Vector3 center;     ///< metres, the collider's local frame
    Vector3 size;       ///< box: full edge lengths, metres
    float radius = 0;   ///< sphere and capsule, metres
    float height = 0;   ///< capsule, end to end, metres
    int direction = 1;  ///< capsule axis: 0 = X, 1 = Y, 2 = Z
    const Mesh* mesh = nullptr;
};

}  // namespace engine
