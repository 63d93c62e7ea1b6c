// Turns what a collider asks for (its shape, at its place below its body's transform) into a shape of
// the physics world, scaled by the collider's transform.
#pragma once

#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/ShapeDef.h"
#include "engine/physics/World.h"

namespace engine {
class Transform;
}

namespace engine::physics::detail {

/// A shape's place in its body's frame and the scale its sizes take.
struct Placement {
    Vector3 center;       ///< metres, body frame
    Quaternion rotation;  ///< body frame
    Vector3 scale{1, 1, 1};

    friend bool operator==(const Placement&, const Placement&) = default;
};

/// Where the shape of a collider on `collider`, centred at its local `center`, sits in the frame of
/// `body` (the collider's transform or one of its parents). Computed from the local values in between,
/// so it does not drift as the body moves.
Placement PlacementIn(const Transform& body, const Transform& collider, Vector3 center);

/// Adds the shape to the body; the result carries the world's refusal or the dropped mesh triangles.
ShapeResult AddColliderShape(World& world, BodyId body, const ColliderShape& shape,
                             const Placement& placement, uint64_t userData);

}  // namespace engine::physics::detail
