/*
 * Renders meshes with an empty fragment stage, so the depth comes from the transformed position
 * alone. Begin must come before the Draw calls it serves: it selects the program that their uModel
 * upload goes to and sets the view they share.
 */
#include "engine/render/DepthOnly.h"

#include "engine/math/Matrix4x4.h"
#include "engine/render/GpuMesh.h"

namespace engine {
namespace {

const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0); }
)";

const char* const kFragmentShader = R"(#version 330 core
void main() {}
)";

}  // namespace

// program_ is declared before model_, so it is already built when the uniform is looked up.
DepthOnly::DepthOnly(std::string& error)
    : program_(kVertexShader, kFragmentShader, error), model_(program_.Uniform("uModel")) {}

void DepthOnly::Begin(const Matrix4x4& viewProjection) {
    program_.Use();
    glUniformMatrix4fv(program_.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m);
}

void DepthOnly::Draw(const GpuMesh& mesh, const Matrix4x4& model, bool cull) {
    // Set either way at each call, so one mesh's choice does not carry over to the next.
    if (cull)
        glEnable(GL_CULL_FACE);
    else
        glDisable(GL_CULL_FACE);
    glUniformMatrix4fv(model_, 1, GL_FALSE, model.m);
    mesh.Draw();
}

}  // namespace engine
