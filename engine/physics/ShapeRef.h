#pragma once

#include <cstdint>

#include "engine/physics/BodyId.h"

namespace engine::physics {

/// A shape as reported by queries and events, with both user data values so that a caller can map it
/// back even when the handle has gone stale (exit events of destroyed bodies).
struct ShapeRef {
    BodyId body;
    int shape = -1;  ///< index within the body, as returned by World::AddShape
    uint64_t bodyUserData = 0;
    uint64_t shapeUserData = 0;

    friend constexpr bool operator==(const ShapeRef&, const ShapeRef&) = default;
};

}  // namespace engine::physics
