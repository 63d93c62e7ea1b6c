/*
 * Registers the component with its one field, the mesh that MeshRenderer::DrawnMesh falls back on.
 */
#include "engine/graphics/MeshFilter.h"

#include "engine/core/Reflect.h"
#include "engine/physics/Mesh.h"

namespace engine {

void MeshFilter::Register(Registry& r) {
    r.Component<MeshFilter, Component>("MeshFilter").Field("mesh", &MeshFilter::mesh);
}

}  // namespace engine
