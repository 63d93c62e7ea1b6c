// The sky behind everything: pale at the horizon, deepening toward the top, and a soft haze below the
// horizon. Drawn after the opaque solids, only where none of them is.
#pragma once

#include <string>

#include "engine/render/GlProgram.h"
#include "engine/render/GpuMesh.h"

namespace engine {

struct Matrix4x4;
struct Vector3;

class SkyGradient {
  public:
    /// Needs the window's OpenGL context current; `error` is set when the shader does not build.
    explicit SkyGradient(std::string& error);

    /// Fills every pixel still at the far plane; `viewProjection` is the camera's.
    void Draw(const Matrix4x4& viewProjection, const Vector3& eye);

  private:
    GlProgram program_;
    GpuMesh screen_;
};

}  // namespace engine
