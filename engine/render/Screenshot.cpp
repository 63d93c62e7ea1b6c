/*
 * Copies the back buffer into memory and writes such a copy out as a PNG, both as four bytes per
 * pixel without padding between rows.
 */
#include "engine/render/Screenshot.h"

#include <stb_image_write.h>

#include <algorithm>

#include "engine/render/Gl.h"

namespace engine {

// OpenGL returns the bottom row first; the rows are swapped into reading order.
std::vector<uint8_t> ReadFramePixels(int width, int height) {
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> pixels(row * static_cast<size_t>(height));
    // `pixels` has no room for padding, which a coarser alignment could add after each row.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Of 5 rows, 0 trades with 4 and 1 with 3; row 2 stays.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(row * y),
                         pixels.begin() + static_cast<std::ptrdiff_t>(row * (y + 1)),
                         pixels.begin() + static_cast<std::ptrdiff_t>(row * (height - 1 - y)));
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // the frame is opaque
    return pixels;
}

bool WritePng(const std::string& file, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error) {
    if (stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4)) return true;
    error = "cannot write " + file;
    return false;
}

}  // namespace engine
