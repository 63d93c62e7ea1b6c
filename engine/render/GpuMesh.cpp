/*
 * Packs a mesh's separate arrays into one interleaved vertex buffer and draws it through its index
 * buffer. The constructor records the layout in the vertex array once, so uploads only refill the
 * buffers and draws only bind the array. Construction, use and destruction all need the OpenGL
 * context current.
 */
#include "engine/render/GpuMesh.h"

#include <cstdint>
#include <vector>

#include "engine/graphics/MeshData.h"

namespace engine {
namespace {

constexpr int kFloatsPerVertex = 12;  // position 3, normal 3, uv 2, colour 4

// Offsets count floats, not bytes: the uv at 6 starts at byte 24 of a 48-byte vertex. The
// attribute is tied to whichever buffer is bound to GL_ARRAY_BUFFER at this call, so that binding
// comes first.
void Attribute(GLuint index, GLint size, int offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, kFloatsPerVertex * sizeof(float),
                          reinterpret_cast<const void*>(static_cast<uintptr_t>(offset) * sizeof(float)));
}

// Buffers are reused while what is uploaded fits: reallocating them every frame costs software rendering
// a page-fault storm.
void Fill(GLenum target, const void* data, size_t bytes, size_t& capacity) {
    if (bytes > capacity) {
        capacity = bytes;
        glBufferData(target, static_cast<GLsizeiptr>(bytes), data, GL_DYNAMIC_DRAW);
        return;
    }
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace

GpuMesh::GpuMesh() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertices_);
    glGenBuffers(1, &indices_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    Attribute(0, 3, 0);
    Attribute(1, 3, 3);
    Attribute(2, 2, 6);
    Attribute(3, 4, 8);
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    glDeleteBuffers(1, &indices_);
    glDeleteBuffers(1, &vertices_);
    glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::Upload(const MeshData& mesh) {
    std::vector<float> data;
    data.reserve(mesh.positions.size() * kFloatsPerVertex);
    // Colours count only when there is one for every vertex; normals and uvs fall back one vertex
    // at a time. With 4 positions, 3 normals and 3 colours, only the last normal becomes up, but
    // all four vertices turn white.
    const bool coloured = mesh.colors.size() == mesh.positions.size();
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        const Vector3 p = mesh.positions[i];
        const Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : Vector3::Up();
        const Vector2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vector2{};
        const Color c = coloured ? mesh.colors[i] : Color::White();
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
    }
    // The index buffer binding belongs to the vertex array, so this must be bound before the
    // indices are filled.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    Fill(GL_ARRAY_BUFFER, data.data(), data.size() * sizeof(float), vertexCapacity_);
    Fill(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.data(), mesh.indices.size() * sizeof(uint32_t),
         indexCapacity_);
    glBindVertexArray(0);
    // After a smaller upload, old indices remain in the buffer beyond this count; Draw stops
    // before them.
    indexCount_ = static_cast<GLsizei>(mesh.indices.size());
}

void GpuMesh::Draw() const {
    DrawRange(0, static_cast<size_t>(indexCount_));
}

void GpuMesh::DrawRange(size_t first, size_t count) const {
    if (count == 0) return;
    glBindVertexArray(vao_);
    // With an index buffer bound, the last argument is a byte offset: first = 6 gives 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(first * sizeof(uint32_t)));
    glBindVertexArray(0);
}

}  // namespace engine
