// A compiled and linked pair of GLSL shaders with its uniforms looked up by name.
#pragma once

#include <string>

#include "engine/render/Gl.h"

namespace engine {

class GlProgram {
  public:
    /// Compiles and links; on failure the program is invalid and `error` holds the compiler's log.
    GlProgram(const char* vertexSource, const char* fragmentSource, std::string& error);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool Valid() const { return program_ != 0; }
    void Use() const { glUseProgram(program_); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

  private:
    GLuint program_ = 0;
};

}  // namespace engine
