/*
 * Works out where a collider's shape sits relative to its body and builds the matching shape
 * definition. The placement is computed first, from the transform chain; its scale then sizes the
 * geometry before the world is asked to add it.
 */
#include "engine/physics/detail/ColliderGeometry.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/Mesh.h"

namespace engine::physics::detail {
namespace {

Vector3 Abs(Vector3 v) {
    return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}

float Axis(Vector3 v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

constexpr CapsuleAxis kCapsuleAxes[] = {CapsuleAxis::X, CapsuleAxis::Y, CapsuleAxis::Z};

}  // namespace

Placement PlacementIn(const Transform& body, const Transform& collider, Vector3 center) {
    Placement placement{center, Quaternion(), collider.LossyScale()};
    // Each step carries the centre from t's frame into its parent's: scale, then rotate, then
    // move. The body's own transform is excluded, and a collider on the body itself skips the
    // loop.
    for (const Transform* t = &collider; t && t != &body; t = t->Parent()) {
        placement.center = t->LocalPosition() + t->LocalRotation() * Scale(t->LocalScale(), placement.center);
        placement.rotation = t->LocalRotation() * placement.rotation;
    }
    // The body's scale still applies, though its position and rotation do not: a child at x = 3
    // under a body scaled by 2 ends at x = 6.
    placement.center = Scale(body.LossyScale(), placement.center);
    return placement;
}

ShapeResult AddColliderShape(World& world, BodyId body, const ColliderShape& shape,
                             const Placement& placement, uint64_t userData) {
    ShapeDef def{.center = placement.center,
                 .rotation = placement.rotation,
                 .isTrigger = shape.isTrigger,
                 .userData = userData};
    // Mirroring scales are negative, which sizes must not be. Mesh vertices take the signed scale
    // instead, so they do get mirrored.
    const Vector3 size = Abs(placement.scale);
    std::vector<Vector3> vertices;
    std::vector<uint32_t> indices;
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            def.geometry = Box{Scale(shape.size, size)};
            break;
        case ColliderShape::Kind::Sphere:
            def.geometry = Sphere{shape.radius * std::max({size.x, size.y, size.z})};
            break;
        case ColliderShape::Kind::Capsule: {
            if (shape.direction < 0 || shape.direction > 2) {
                return {.error =
                            fmt::format("direction must be 0 (X), 1 (Y) or 2 (Z), got {}", shape.direction)};
            }
            const int a = shape.direction;
            // The two axes across the capsule follow a cyclically. For direction 1 and scale (1,
            // 2, 3) they are Z and X, so the radius grows by 3 and the height by 2.
            const float across = std::max(Axis(size, (a + 1) % 3), Axis(size, (a + 2) % 3));
            def.geometry = Capsule{shape.radius * across, shape.height * Axis(size, a), kCapsuleAxes[a]};
            break;
        }
        case ColliderShape::Kind::Mesh:
            if (!shape.mesh) return {.error = "no mesh is set"};
            for (const Vector3& v : shape.mesh->vertices) vertices.push_back(Scale(placement.scale, v));
            // Any negative index becomes 4294967295, so it cannot wrap round to a small, plausible
            // vertex number.
            for (const int i : shape.mesh->triangles) indices.push_back(i < 0 ? UINT32_MAX : uint32_t(i));
            def.geometry = TriangleMesh{vertices, indices};
            break;
    }
    return world.AddShape(body, def);
}

}  // namespace engine::physics::detail
