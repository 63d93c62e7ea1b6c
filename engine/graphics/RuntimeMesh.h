// Meshes made while the game runs (a posed character baked into a statue, colliders fitted to a model):
// they join the world's assets under a path of their own, so that references to them hold and they last
// as long as the world, like the meshes loaded from files.
#pragma once

#include <memory>

namespace engine {

class Mesh;
class MeshRenderer;
struct MeshData;
struct Matrix4x4;

/// Adds a mesh made in code to the world's assets ("runtime/<name> 1", "runtime/<name> 2", ...).
Mesh* AddRuntimeMesh(std::unique_ptr<Mesh> mesh);
/// Appends the triangles of `data`, each vertex moved by `place`, to `mesh`.
void AppendTriangles(Mesh& mesh, const MeshData& data, const Matrix4x4& place);
/// The triangles a mesh renderer draws, in its object's frame: its mesh asset, else a run-time mesh of
/// its shape (placed at its centre); nullptr when it draws nothing.
Mesh* SurfaceMeshOf(MeshRenderer& renderer);

}  // namespace engine
