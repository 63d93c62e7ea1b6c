// The result of a path query on the navigation mesh: the corners of the straight route from start to
// end, and whether it reaches the end, stops short of it (partial) or was not found.
#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class Registry;

enum class NavPathStatus { PathComplete, PathPartial, PathInvalid };

struct NavPath {
    static void Register(Registry& registry);

    std::vector<Vector3> corners;  ///< world space, the start first and the end (or where it stops) last
    NavPathStatus status = NavPathStatus::PathInvalid;

    void Clear() {
        corners.clear();
        status = NavPathStatus::PathInvalid;
    }
};

}  // namespace engine
