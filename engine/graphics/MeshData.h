// Triangles ready to draw: positions, normals, texture coordinates and (for ribbons and particles)
// colours per vertex, and three indices per triangle wound clockwise seen from the front, so that
// (b - a) x (c - a) points out of the surface. The renderer uploads them; tests read them without a window.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Mesh;

struct MeshData {
    std::vector<Vector3> positions;  ///< metres, the renderer's own frame
    std::vector<Vector3> normals;    ///< unit length, one per position
    std::vector<Vector2> uvs;        ///< one per position
    std::vector<Color> colors;       ///< one per position, or none for white
    std::vector<uint32_t> indices;
    Vector3 boundsMin;
    Vector3 boundsMax;

    /// Adds a vertex and returns its index.
    uint32_t AddVertex(Vector3 position, Vector3 normal, Vector2 uv);
    /// Adds a coloured vertex (every vertex of a coloured mesh has one).
    uint32_t AddVertex(Vector3 position, Vector3 normal, Vector2 uv, Color color);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    /// Sets the bounds from the positions (zero for no vertices).
    void ComputeBounds();
};

/// A mesh asset's triangles with a normal of their own per face (hard edges everywhere) and texture
/// coordinates projected along each face's main axis, for level geometry drawn from both sides.
MeshData FlatShaded(const Mesh& mesh);

}  // namespace engine
