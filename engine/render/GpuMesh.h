// Triangles on the graphics card: one vertex array with interleaved position, normal, texture
// coordinate and colour, and its indices. Uploading again replaces them (lines, trails, particles and
// the UI change every frame).
#pragma once

#include <cstddef>

#include "engine/render/Gl.h"

namespace engine {

struct MeshData;

class GpuMesh {
  public:
    GpuMesh();
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void Upload(const MeshData& mesh);
    void Draw() const;
    /// Draws `count` indices from the `first`.
    void DrawRange(size_t first, size_t count) const;
    bool Empty() const { return indexCount_ == 0; }

  private:
    GLuint vao_ = 0;
    GLuint vertices_ = 0;
    GLuint indices_ = 0;
    GLsizei indexCount_ = 0;
    size_t vertexCapacity_ = 0;  ///< bytes
    size_t indexCapacity_ = 0;
};

}  // namespace engine
