#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <variant>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::physics {

/// A box by its full edge lengths in metres, as a level designer writes them (size [1, 1, 1] is a 1 m
/// cube), centred on the shape's centre. Each edge must be positive. Contacts and sphere casts see its
/// edges rounded by the physics library's collision margin: 4 cm, or a tenth of the shortest edge if less.
struct Box {
    Vector3 size{1, 1, 1};
};

struct Sphere {
    float radius = 0.5f;  ///< metres, positive
};

enum class CapsuleAxis { X, Y, Z };

/// A cylinder with a half sphere on each end, along one local axis.
struct Capsule {
    float radius = 0.5f;  ///< metres, positive
    /// Metres, end to end including both caps; at or below 2 × radius the capsule is a sphere.
    float height = 2;
    CapsuleAxis axis = CapsuleAxis::Y;
};

/// A triangle list (three indices per triangle) in the shape's frame, for static and kinematic bodies.
/// AddShape copies the data. Triangles of (near) zero area are dropped and counted.
struct TriangleMesh {
    std::span<const Vector3> vertices;  ///< metres
    std::span<const uint32_t> indices;
};

using ShapeGeometry = std::variant<Box, Sphere, Capsule, TriangleMesh>;

/// One shape of a body, placed in the body's frame.
struct ShapeDef {
    ShapeGeometry geometry;
    Vector3 center;       ///< metres, body frame
    Quaternion rotation;  ///< body frame; normalised on use
    /// A trigger takes no part in collisions; it only reports overlaps (StepEvents::triggerEnter/Exit).
    bool isTrigger = false;
    uint64_t userData = 0;  ///< the caller's own value, handed back in hits and events
};

/// The outcome of World::AddShape.
struct ShapeResult {
    int shape = -1;            ///< index of the new shape within its body; -1 when refused
    std::string error;         ///< why it was refused; empty on success
    int droppedTriangles = 0;  ///< degenerate mesh triangles left out
};

}  // namespace engine::physics
