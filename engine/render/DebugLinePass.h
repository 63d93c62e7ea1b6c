// Draws the frame's debug lines (engine/graphics/DebugLines) over the scene as plain coloured lines,
// seen through everything so that a mesh on the floor shows under furniture.
#pragma once

#include <string>

#include "engine/render/GlProgram.h"

namespace engine {

class Camera;
class DebugLines;

class DebugLinePass {
  public:
    /// Needs the window's OpenGL context current; `error` is set when the shaders do not build.
    explicit DebugLinePass(std::string& error);
    ~DebugLinePass();
    DebugLinePass(const DebugLinePass&) = delete;
    DebugLinePass& operator=(const DebugLinePass&) = delete;

    void Draw(const DebugLines& lines, const Camera& camera);

  private:
    GlProgram program_;
    GLuint vao_ = 0;
    GLuint buffer_ = 0;
};

}  // namespace engine
