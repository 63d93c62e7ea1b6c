// Reading PNG and JPEG pictures from a file's bytes with the reference decoders, libpng and
// libjpeg-turbo, which are made and fuzzed for files from anywhere. The file and the picture it claims
// are bounded, so that a small file cannot ask for a picture that fills memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// Larger image files are refused unread.
constexpr size_t kMaxImageFileBytes = size_t{32} << 20;
/// Larger pictures are refused before they are decoded (4096 by 4096 is 64 MiB of pixels).
constexpr int kMaxImageSide = 4096;

struct ImageSize {
    int width = 0;
    int height = 0;
};

/// The picture's size from its header; nothing, with `error` saying why, when the bytes are not a PNG or
/// JPEG picture or it is larger than kMaxImageSide on a side.
std::optional<ImageSize> ReadImageSize(const std::vector<uint8_t>& bytes, std::string& error);
/// The picture as red, green, blue, alpha bytes, rows from the top, with its size in `size`.
std::optional<std::vector<uint8_t>> DecodeImage(const std::vector<uint8_t>& bytes, ImageSize& size,
                                                std::string& error);

}  // namespace engine
