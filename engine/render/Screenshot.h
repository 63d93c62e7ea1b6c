// What the window has drawn this frame, as pixels or as a PNG file. It reads the frame before it is
// shown (after that the back buffer's content is undefined).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Red, green, blue, alpha bytes, top row first.
std::vector<uint8_t> ReadFramePixels(int width, int height);
/// False with the reason in `error` when the file cannot be written.
bool WritePng(const std::string& file, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error);

}  // namespace engine
