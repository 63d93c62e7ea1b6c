#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <LinearMath/btTransform.h>

#include "engine/math/Vector3.h"

namespace engine::physics::detail {

/// The triangle data a mesh shape reads from; it must outlive the shape and stay where it is.
struct MeshStorage {
    std::vector<btScalar> vertices;  // x, y, z per vertex, body frame
    std::vector<int> indices;        // three per triangle
    std::unique_ptr<btTriangleIndexVertexArray> array;
};

/// One shape of a body, ready to be placed in the body's collision objects.
struct BuiltShape {
    std::unique_ptr<MeshStorage> mesh;  // before shape: the shape reads it
    std::unique_ptr<btCollisionShape> shape;
    btTransform pose = btTransform::getIdentity();  // body frame; identity for meshes, whose pose is baked in
    Vector3 center;                                 // body frame
    float volume = 0;                               // m³, the weight for the automatic centre of mass
    bool isTrigger = false;
    bool isMesh = false;
    uint64_t userData = 0;
};

}  // namespace engine::physics::detail
