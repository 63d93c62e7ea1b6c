/*
 * Keeps one OpenGL texture per picture, keyed by the picture's address: Get uploads through Create
 * on the first request and afterwards only looks the name up. The destructor deletes them all, so
 * the context must still be current then.
 */
#include "engine/render/TextureCache.h"

#include "engine/graphics/Texture.h"

namespace engine {

TextureCache::TextureCache() : white_(Create(1, 1, {255, 255, 255, 255})) {}

TextureCache::~TextureCache() {
    for (auto& [texture, id] : textures_) glDeleteTextures(1, &id);
    glDeleteTextures(1, &white_);
}

// Rows are uploaded top first and texture coordinate v = 0 samples the top row.
GLuint TextureCache::Create(int width, int height, const std::vector<uint8_t>& rgba) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return id;
}

GLuint TextureCache::Get(const Texture* texture) {
    if (!texture) return white_;
    // One lookup serves both cases: a new entry holds 0 until Create fills it in below.
    auto [it, added] = textures_.try_emplace(texture, 0);
    if (added) {
        // Pixels() runs before Width() and Height(), so that the size matches the decoded bytes.
        const std::vector<uint8_t>& pixels = texture->Pixels();  // decoding may turn it into the stand-in
        it->second = Create(texture->Width(), texture->Height(), pixels);
    }
    return it->second;
}

}  // namespace engine
