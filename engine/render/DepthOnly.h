// Draws solids into the depth buffer alone, with no colour: the sun's shadow map, and the pass that
// settles which surface is nearest before the costly lit pass shades each pixel once.
#pragma once

#include <string>

#include "engine/render/GlProgram.h"

namespace engine {

class GpuMesh;
struct Matrix4x4;

class DepthOnly {
  public:
    /// Needs the window's OpenGL context current; `error` is set when the shader does not build.
    explicit DepthOnly(std::string& error);

    void Begin(const Matrix4x4& viewProjection);
    void Draw(const GpuMesh& mesh, const Matrix4x4& model, bool cull);

  private:
    GlProgram program_;
    GLint model_ = -1;
};

}  // namespace engine
