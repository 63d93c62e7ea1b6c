/*
 * Builds meshes in code and moves them into the AssetDatabase, so the raw pointers returned are
 * for use, not for deleting.
 */
#include "engine/graphics/RuntimeMesh.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/graphics/MeshData.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/PrimitiveMesh.h"
#include "engine/math/Matrix4x4.h"
#include "engine/physics/Mesh.h"
#include "engine/scene/AssetDatabase.h"

namespace engine {

Mesh* AddRuntimeMesh(std::unique_ptr<Mesh> mesh) {
    AssetDatabase& assets = AssetDatabase::Get();
    const std::string name = mesh->Name().empty() ? "Mesh" : mesh->Name();
    for (int n = 1;; ++n) {
        std::string path = fmt::format("runtime/{} {}", name, n);
        // A taken path moves on to the next number, so an asset already there is not replaced.
        if (assets.Holds(path)) continue;
        return static_cast<Mesh*>(assets.Add(std::move(path), std::move(mesh)));
    }
}

void AppendTriangles(Mesh& mesh, const MeshData& data, const Matrix4x4& place) {
    // Taken before the new vertices go in: with 8 already there, index 2 of the data becomes 10.
    const auto first = static_cast<int>(mesh.vertices.size());
    for (Vector3 p : data.positions) mesh.vertices.push_back(place.MultiplyPoint3x4(p));
    for (uint32_t i : data.indices) mesh.triangles.push_back(first + static_cast<int>(i));
}

Mesh* SurfaceMeshOf(MeshRenderer& renderer) {
    if (Mesh* drawn = renderer.DrawnMesh()) return drawn;
    const MeshData shape = BuildPrimitive(renderer.shape, renderer.size);
    if (shape.indices.empty()) return nullptr;
    // Built anew on each call for a shape and added to the assets, so a caller that needs it again
    // should keep the result.
    auto mesh = std::make_unique<Mesh>();
    mesh->SetName(renderer.gameObject()->Name());
    AppendTriangles(*mesh, shape, Matrix4x4::Translate(renderer.center));
    return AddRuntimeMesh(std::move(mesh));
}

}  // namespace engine
