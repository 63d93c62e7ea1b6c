#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/physics/ShapeRef.h"

namespace engine::physics {

/// Whether a query sees trigger shapes.
enum class QueryTriggers { Ignore, Collide };

inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
/// Metres: casts reach at most this far; longer distances, infinity included, are cut to it.
inline constexpr float kMaxQueryDistance = 10000.0f;

/// On spheres and capsules a ray's hit lies within 2 mm of the surface and its normal within about a degree
/// (the physics library's fast ray-versus-convex cast); on boxes and triangle meshes both are exact.
struct RayHit {
    Vector3 point;       ///< metres, world frame
    Vector3 normal;      ///< unit, world frame, facing the ray (or the swept sphere)
    float distance = 0;  ///< metres from the origin along the direction
    ShapeRef collider;   ///< the shape that was hit
};

}  // namespace engine::physics
