/*
 * Builds triangle lists and converts a mesh asset into one with hard edges. FlatShaded gives each
 * triangle three vertices of its own, because a shared vertex could not carry a different normal
 * for each face. Adding vertices does not update the bounds, so ComputeBounds has to run after the
 * last one.
 */
#include "engine/graphics/MeshData.h"

#include <cmath>

#include "engine/physics/Mesh.h"

namespace engine {
namespace {

// The two coordinates of the plane a face lies closest to, so that a texture covers it without
// stretching.
Vector2 ProjectedUv(Vector3 p, Vector3 normal) {
    // The largest part of the normal picks the plane, ties going to y and then x: (0.6, 0.8, 0) is
    // mapped by x and z.
    const float ax = std::abs(normal.x), ay = std::abs(normal.y), az = std::abs(normal.z);
    if (ay >= ax && ay >= az) return {p.x, p.z};
    if (ax >= az) return {p.z, p.y};
    return {p.x, p.y};
}

}  // namespace

uint32_t MeshData::AddVertex(Vector3 position, Vector3 normal, Vector2 uv) {
    positions.push_back(position);
    normals.push_back(normal);
    uvs.push_back(uv);
    return static_cast<uint32_t>(positions.size() - 1);
}

uint32_t MeshData::AddVertex(Vector3 position, Vector3 normal, Vector2 uv, Color color) {
    // Mixing this with the uncoloured overload would leave fewer colours than positions and pair
    // them with the wrong vertices.
    colors.push_back(color);
    return AddVertex(position, normal, uv);
}

void MeshData::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
}

void MeshData::ComputeBounds() {
    // Starting at a real point keeps the origin out of the bounds of a mesh that lies away from
    // it.
    boundsMin = boundsMax = positions.empty() ? Vector3::Zero() : positions.front();
    for (Vector3 p : positions) {
        boundsMin = Min(boundsMin, p);
        boundsMax = Max(boundsMax, p);
    }
}

// Degenerate triangles keep an upward normal rather than none, so they shade like the floor.
MeshData FlatShaded(const Mesh& mesh) {
    MeshData data;
    // Leftover indices are dropped: 8 indices give 8 - 2 = 6, two triangles.
    const size_t whole = mesh.triangles.size() - mesh.triangles.size() % 3;
    for (size_t i = 0; i < whole; i += 3) {
        const int ia = mesh.triangles[i], ib = mesh.triangles[i + 1], ic = mesh.triangles[i + 2];
        const auto count = static_cast<int>(mesh.vertices.size());
        // One bad index drops the whole triangle.
        if (ia < 0 || ib < 0 || ic < 0 || ia >= count || ib >= count || ic >= count) continue;
        const Vector3 a = mesh.vertices[ia], b = mesh.vertices[ib], c = mesh.vertices[ic];
        const Vector3 cross = Cross(b - a, c - a);
        const Vector3 normal = cross.SqrMagnitude() > 0 ? cross.Normalized() : Vector3::Up();
        const uint32_t first = data.AddVertex(a, normal, ProjectedUv(a, normal));
        data.AddVertex(b, normal, ProjectedUv(b, normal));
        data.AddVertex(c, normal, ProjectedUv(c, normal));
        data.AddTriangle(first, first + 1, first + 2);
    }
    data.ComputeBounds();
    return data;
}

}  // namespace engine
