/*
 * Adds the mesh asset to the shape fields that all colliders share, both when building a shape and
 * when checking a built one.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Reflect.h"
#include "engine/physics/Mesh.h"

namespace engine {

void MeshCollider::Register(Registry& r) {
    r.Component<MeshCollider, Collider>("MeshCollider").Field("mesh", &MeshCollider::mesh);
}

ColliderShape MeshCollider::Shape() const {
    ColliderShape shape = BaseShape(ColliderShape::Kind::Mesh);
    shape.mesh = mesh->Get();
    return shape;
}

bool MeshCollider::Gives(const ColliderShape& shape) const {
    // Meshes compare by address, not by their triangles.
    return BaseGives(shape, ColliderShape::Kind::Mesh) && shape.mesh == mesh->Get();
}

}  // namespace engine
