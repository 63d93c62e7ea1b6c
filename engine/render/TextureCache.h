// Textures on the graphics card, uploaded from the engine's pictures the first time they are drawn, and
// the plain white one that untextured surfaces sample.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/render/Gl.h"

namespace engine {

class Texture;

class TextureCache {
  public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The picture's texture; the white one for nullptr.
    GLuint Get(const Texture* texture);
    GLuint White() const { return white_; }

    /// A texture from rows of red, green, blue, alpha bytes, top row first.
    static GLuint Create(int width, int height, const std::vector<uint8_t>& rgba);

  private:
    GLuint white_ = 0;
    std::map<const Texture*, GLuint> textures_;
};

}  // namespace engine
