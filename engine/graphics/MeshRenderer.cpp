/*
 * Registers the drawing fields and settles which mesh is drawn, looking on the object for a
 * MeshFilter only when the renderer has neither mesh nor shape.
 */
#include "engine/graphics/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/physics/Mesh.h"

namespace engine {

void MeshRenderer::Register(Registry& r) {
    r.Component<MeshRenderer, Renderer>("MeshRenderer")
        .Field("shape", &MeshRenderer::shape)
        .Field("size", &MeshRenderer::size)
        .Field("center", &MeshRenderer::center)
        .Field("mesh", &MeshRenderer::mesh)
        .Field("castShadows", &MeshRenderer::castShadows);
}

}  // namespace engine

namespace engine {

Mesh* MeshRenderer::DrawnMesh() const {
    // With a shape set and no mesh this returns null without asking the filter, and the caller
    // builds the shape.
    if (mesh || shape != PrimitiveShape::None) return mesh.Get();
    const MeshFilter* filter = gameObject()->GetComponent<MeshFilter>();
    return filter ? filter->mesh.Get() : nullptr;
}

}  // namespace engine
