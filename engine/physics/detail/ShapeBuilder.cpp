/*
 * Checks a shape definition and, if it holds up, fills a BuiltShape with the Bullet collision
 * shape, its volume or mesh buffers, and its pose. BuildShape tests the centre and rotation first,
 * because the mesh overload of Build already uses both, then lets std::visit pick the overload for
 * the geometry held. The overloads validate before they write to out and answer with a string:
 * empty means success, other text is the reason for refusal. A mesh differs from the rest in
 * having its pose baked into its vertices.
 */
#include "engine/physics/detail/ShapeBuilder.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <fmt/format.h>

#include "engine/math/Scalar.h"
#include "engine/physics/detail/Checks.h"
#include "engine/physics/detail/Convert.h"

namespace engine::physics::detail {
namespace {

// Upper limit for a box's margin, reached once every side is at least 0.4 long. A box whose
// thinnest side is 0.1 gets 0.01 instead.
constexpr float kBoxMargin = 0.04f;
/// Below this share of the longest edge squared, a triangle's doubled area counts as zero.
constexpr float kDegenerateArea = 1e-7f;

bool IsPositive(float v) {
    return std::isfinite(v) && v > 0;
}

float BallVolume(float radius) {
    return 4.0f / 3.0f * kPi * radius * radius * radius;
}

std::string Build(const Box& box, const ShapeDef&, BuiltShape& out, int&) {
    const Vector3 s = box.size;
    if (!IsPositive(s.x) || !IsPositive(s.y) || !IsPositive(s.z)) {
        return fmt::format("box size must be positive on every axis, got [{}, {}, {}]", s.x, s.y, s.z);
    }
    auto shape = std::make_unique<btBoxShape>(ToBullet(s * 0.5f));
    // The margin lies inside the box; thin boxes need a thinner one.
    shape->setMargin(std::min({kBoxMargin, 0.1f * s.x, 0.1f * s.y, 0.1f * s.z}));
    out.shape = std::move(shape);
    out.volume = s.x * s.y * s.z;
    return {};
}

std::string Build(const Sphere& sphere, const ShapeDef&, BuiltShape& out, int&) {
    if (!IsPositive(sphere.radius))
        return fmt::format("sphere radius must be positive, got {}", sphere.radius);
    out.shape = std::make_unique<btSphereShape>(sphere.radius);
    out.volume = BallVolume(sphere.radius);
    return {};
}

std::string Build(const Capsule& capsule, const ShapeDef&, BuiltShape& out, int&) {
    const float r = capsule.radius;
    if (!IsPositive(r)) return fmt::format("capsule radius must be positive, got {}", r);
    if (!std::isfinite(capsule.height) || capsule.height < 0) {
        return fmt::format("capsule height must be a number of at least 0, got {}", capsule.height);
    }
    // The height counts both round ends, while Bullet wants only the length between their centres:
    // height 2 with radius 0.5 gives 1. A height below the diameter gives 0, which leaves a
    // sphere.
    const float cylinder = std::max(capsule.height - 2 * r, 0.0f);
    switch (capsule.axis) {
        case CapsuleAxis::X:
            out.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
            break;
        case CapsuleAxis::Y:
            out.shape = std::make_unique<btCapsuleShape>(r, cylinder);
            break;
        case CapsuleAxis::Z:
            out.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            break;
    }
    out.volume = kPi * r * r * cylinder + BallVolume(r);
    return {};
}

// Compares the cross product's length, twice the area, with the longest edge squared, so the
// verdict does not depend on the mesh's scale: two legs of 1 at a right angle give 1 against 2e-7.
// Equality counts as degenerate so that three equal points, 0 against 0, are caught too.
bool IsDegenerate(const btVector3& a, const btVector3& b, const btVector3& c) {
    const float longest = std::max({(b - a).length2(), (c - b).length2(), (a - c).length2()});
    return (b - a).cross(c - a).length() <= kDegenerateArea * longest;
}

std::string Build(const TriangleMesh& mesh, const ShapeDef& def, BuiltShape& out, int& dropped) {
    if (def.isTrigger) return "a triangle mesh cannot be a trigger";
    if (mesh.indices.empty() || mesh.indices.size() % 3 != 0) {
        return fmt::format("a triangle mesh needs three indices per triangle, got {}", mesh.indices.size());
    }
    // Bullet takes vertex counts and indices as int. With this bound, and the check of each index
    // against the vertex count, the casts of both below keep their value.
    if (mesh.vertices.size() > static_cast<size_t>(INT_MAX)) return "a triangle mesh has too many vertices";
    auto storage = std::make_unique<MeshStorage>();
    const btTransform pose(ToBullet(def.rotation).normalized(), ToBullet(def.center));
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        if (!IsFinite(mesh.vertices[i])) return fmt::format("mesh vertex {} is not finite", i);
        const btVector3 v = pose(ToBullet(mesh.vertices[i]));
        storage->vertices.insert(storage->vertices.end(), {v.x(), v.y(), v.z()});
    }
    auto vertex = [&](uint32_t i) {
        return btVector3(storage->vertices[3 * i], storage->vertices[3 * i + 1],
                         storage->vertices[3 * i + 2]);
    };
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
        const uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        if (std::max({a, b, c}) >= mesh.vertices.size()) {
            return fmt::format("mesh triangle {} uses vertex {} of {}", t / 3, std::max({a, b, c}),
                               mesh.vertices.size());
        }
        // A dropped triangle leaves its vertices in the buffer, so the indices of the other
        // triangles stay right.
        if (IsDegenerate(vertex(a), vertex(b), vertex(c))) {
            ++dropped;
            continue;
        }
        storage->indices.insert(storage->indices.end(), {int(a), int(b), int(c)});
    }
    if (storage->indices.empty()) return "a triangle mesh has no triangle with an area";
    // Bullet keeps pointers into these two vectors instead of copying them, so they must be
    // complete by now and live as long as the shape. Moving storage into out.mesh hands over
    // ownership without moving the buffers.
    storage->array = std::make_unique<btTriangleIndexVertexArray>(
        int(storage->indices.size() / 3), storage->indices.data(), int(3 * sizeof(int)),
        int(mesh.vertices.size()), storage->vertices.data(), int(3 * sizeof(btScalar)));
    out.shape = std::make_unique<btBvhTriangleMeshShape>(storage->array.get(), true);
    out.mesh = std::move(storage);
    out.isMesh = true;
    return {};
}

}  // namespace

ShapeResult BuildShape(const ShapeDef& def, BuiltShape& out) {
    ShapeResult result;
    if (!IsFinite(def.center)) {
        result.error = "shape centre must be finite";
    } else if (!IsUsableRotation(def.rotation)) {
        result.error = "shape rotation must be a finite, non-zero quaternion";
    } else {
        result.error = std::visit(
            [&](const auto& geometry) { return Build(geometry, def, out, result.droppedTriangles); },
            def.geometry);
        // Build has set isMesh by now. A mesh's vertices already carry the rotation and centre, so
        // its pose is left untouched.
        if (!out.isMesh) out.pose = btTransform(ToBullet(def.rotation).normalized(), ToBullet(def.center));
    }
    out.center = def.center;
    out.isTrigger = def.isTrigger;
    out.userData = def.userData;
    return result;
}

}  // namespace engine::physics::detail
