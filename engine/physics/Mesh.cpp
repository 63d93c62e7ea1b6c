/*
 * Describes the mesh asset's two fields to the registry and checks its index list, so that a mesh
 * passes only if each index names an existing vertex.
 */
#include "engine/physics/Mesh.h"

#include <fmt/format.h>

#include "engine/core/Reflect.h"

namespace engine {

void Mesh::Register(Registry& r) {
    r.Asset<Mesh>("Mesh").Field("vertices", &Mesh::vertices).Field("triangles", &Mesh::triangles);
}

bool Mesh::Loaded(std::string& error) {
    if (triangles.size() % 3 != 0) {
        error =
            fmt::format("Mesh.triangles: needs three vertex indices per triangle, got {}", triangles.size());
        return false;
    }
    for (size_t i = 0; i < triangles.size(); ++i) {
        // With 4 vertices, indices 0 to 3 pass and 4 or -1 is refused; an empty list never gets
        // here and counts as valid.
        if (triangles[i] < 0 || size_t(triangles[i]) >= vertices.size()) {
            error = fmt::format("Mesh.triangles: entry {} names vertex {}, but there are {} vertices", i,
                                triangles[i], vertices.size());
            return false;
        }
    }
    return true;
}

}  // namespace engine
