/*
 * Copies the frame's debug lines into one vertex buffer and draws them with a single GL_LINES
 * call. The constructor builds the program and records the vertex layout in vao_, and Draw refills
 * buffer_ each time, so the layout stays while the number of lines varies. Draw and the destructor
 * need the context the objects were created in to be current.
 */
#include "engine/render/DebugLinePass.h"

#include <cstdint>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/graphics/DebugLines.h"
#include "engine/math/Matrix4x4.h"

namespace engine {
namespace {

constexpr int kFloatsPerVertex = 7;  // position 3, colour 4

const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kFragmentShader = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

}  // namespace

DebugLinePass::DebugLinePass(std::string& error) : program_(kVertexShader, kFragmentShader, error) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    // Bound before the attribute pointers are set, because each pointer call records the buffer
    // bound at that moment into vao_.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kFloatsPerVertex * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    // The colour follows three position floats: 12 bytes into a vertex of 28.
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, kFloatsPerVertex * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glBindVertexArray(0);
}

DebugLinePass::~DebugLinePass() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
}

void DebugLinePass::Draw(const DebugLines& lines, const Camera& camera) {
    if (lines.Lines().empty() || !program_.Valid()) return;
    std::vector<float> data;
    // Two ends of seven floats each, so 10 lines take 140 floats.
    data.reserve(lines.Lines().size() * 2 * kFloatsPerVertex);
    for (const DebugLines::Line& l : lines.Lines())
        for (const Vector3& p : {l.from, l.to})
            data.insert(data.end(), {p.x, p.y, p.z, l.color.r, l.color.g, l.color.b, l.color.a});
    // The shader multiplies a column vector from the left, so the view matrix on the right is
    // applied first.
    const Matrix4x4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    program_.Use();
    glUniformMatrix4fv(program_.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STREAM_DRAW);
    // Depth testing is still off on return; a later pass that relies on it has to enable it.
    glDisable(GL_DEPTH_TEST);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(data.size() / kFloatsPerVertex));
    glBindVertexArray(0);
}

}  // namespace engine
