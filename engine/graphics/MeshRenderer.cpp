#include "engine/graphics/MeshRenderer.h"

#include "engine/core/Reflect.h"
#include "engine/physics/Mesh.h"

namespace engine {

void MeshRenderer::Register(Registry& r) {
    r.Component<MeshRenderer, Renderer>("MeshRenderer")
        .Field("shape", &MeshRenderer::shape)
        .Field("size", &MeshRenderer::size)
        .Field("center", &MeshRenderer::center)
        .Field("mesh", &MeshRenderer::mesh);
}

}  // namespace engine
