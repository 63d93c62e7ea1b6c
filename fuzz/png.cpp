// Reads arbitrary bytes as a picture file (PNG or JPEG): what decodes must have the size its header gave,
// within the bounds.
#include <cstdlib>

#include "engine/graphics/ImageFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    std::string error;
    const std::optional<engine::ImageSize> header = engine::ReadImageSize(bytes, error);
    engine::ImageSize picture;
    const std::optional<std::vector<uint8_t>> pixels = engine::DecodeImage(bytes, picture, error);
    if (!pixels) return 0;
    if (!header || header->width != picture.width || header->height != picture.height) std::abort();
    if (picture.width > engine::kMaxImageSide || picture.height > engine::kMaxImageSide) std::abort();
    if (pixels->size() != static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4)
        std::abort();
    return 0;
}
