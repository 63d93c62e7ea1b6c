/*
 * Turns the bytes of a picture file into its size or its RGBA pixels, refusing oversized input
 * before memory is spent on it. Both public functions choose a format from the leading bytes, then
 * run the matching reader through a shared template, SizeWith or DecodeWith. The readers offer the
 * same Size and Pixels calls, so the templates need no common base class. Size has to come first,
 * because the size it reports, once checked by WithinBounds, limits the buffer that Pixels
 * allocates. A failure comes back as an empty optional with the reason in `error`.
 */
#include "engine/graphics/ImageFile.h"

#include <png.h>
#include <turbojpeg.h>

#include <fmt/format.h>

#include <cstring>
#include <memory>

#include "engine/core/DataFile.h"

namespace engine {
namespace {

enum class Format { Png, Jpeg };

bool StartsWith(const std::vector<uint8_t>& bytes, const char* magic, size_t length) {
    // The length is tested first, so memcmp never reads past the end of a short or empty file.
    return bytes.size() >= length && std::memcmp(bytes.data(), magic, length) == 0;
}

std::optional<Format> FormatOf(const std::vector<uint8_t>& bytes, std::string& error) {
    if (bytes.size() > kMaxImageFileBytes) {
        error = "it is larger than " + ByteSize(kMaxImageFileBytes);
        return std::nullopt;
    }
    if (StartsWith(bytes, "\x89PNG\r\n\x1a\n", 8)) return Format::Png;
    if (StartsWith(bytes, "\xFF\xD8\xFF", 3)) return Format::Jpeg;
    error = "not a PNG or JPEG picture";
    return std::nullopt;
}

bool WithinBounds(ImageSize size, std::string& error) {
    // Sides of 0 or less are refused as well, so Pixels can cast them to size_t without a negative
    // becoming a huge count. 4096 by 1 passes, 4097 by 1 does not.
    if (size.width > 0 && size.height > 0 && size.width <= kMaxImageSide && size.height <= kMaxImageSide)
        return true;
    error = fmt::format("{} by {} pixels is not from 1 to {} on each side", size.width, size.height,
                        kMaxImageSide);
    return false;
}

// libpng's simplified reading: the header first, then the pixels converted to 8-bit RGBA.
class PngReader {
  public:
    explicit PngReader(const std::vector<uint8_t>& bytes) {
        // libpng refuses a png_image without this version; the `{}` on the member has already
        // zeroed the rest, which it also expects.
        image_.version = PNG_IMAGE_VERSION;
        started_ = png_image_begin_read_from_memory(&image_, bytes.data(), bytes.size()) != 0;
    }
    // Needed when only the size is read or the bounds refuse the picture: png_image_finish_read
    // never runs then, and libpng's state would leak.
    ~PngReader() { png_image_free(&image_); }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    std::optional<ImageSize> Size(std::string& error) {
        if (!started_) {
            error = image_.message;
            return std::nullopt;
        }
        return ImageSize{static_cast<int>(image_.width), static_cast<int>(image_.height)};
    }
    std::optional<std::vector<uint8_t>> Pixels(ImageSize, std::string& error) {
        // The format must be set before PNG_IMAGE_SIZE, which computes the bytes from it: a 2 by 3
        // picture takes 2 * 3 * 4 = 24.
        image_.format = PNG_FORMAT_RGBA;
        std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image_));
        if (png_image_finish_read(&image_, nullptr, pixels.data(), 0, nullptr) == 0) {
            error = image_.message;
            return std::nullopt;
        }
        return pixels;
    }

  private:
    png_image image_{};
    bool started_ = false;
};

// TurboJPEG, stopping at the first warning (a damaged file) and at too many progressive scans.
class JpegReader {
  public:
    // Only a reference to the bytes is kept, so the caller's vector must outlive the reader.
    explicit JpegReader(const std::vector<uint8_t>& bytes) : bytes_(bytes), handle_(tjInitDecompress()) {}
    ~JpegReader() {
        if (handle_) tjDestroy(handle_);
    }
    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;

    std::optional<ImageSize> Size(std::string& error) {
        ImageSize size;
        int subsampling = 0, colourspace = 0;
        // The handle is tested before use. DecodeWith stops when Size fails, so Pixels can rely on
        // having one.
        if (!handle_ || tjDecompressHeader3(handle_, bytes_.data(), bytes_.size(), &size.width, &size.height,
                                            &subsampling, &colourspace) != 0)
            return Failed(error);
        return size;
    }
    std::optional<std::vector<uint8_t>> Pixels(ImageSize size, std::string& error) {
        std::vector<uint8_t> pixels(static_cast<size_t>(size.width) * static_cast<size_t>(size.height) * 4);
        // The 0 after the width is the pitch and means tightly packed rows, width * 4 bytes each,
        // which is how the buffer was sized.
        if (tjDecompress2(handle_, bytes_.data(), bytes_.size(), pixels.data(), size.width, 0, size.height,
                          TJPF_RGBA, TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS) != 0)
            return Failed(error);
        return pixels;
    }

  private:
    // Returning nullopt_t lets one helper end both Size and Pixels, whose optionals hold different
    // types.
    std::nullopt_t Failed(std::string& error) {
        error = handle_ ? tjGetErrorStr2(handle_) : "the JPEG decoder cannot start";
        return std::nullopt;
    }
    const std::vector<uint8_t>& bytes_;
    tjhandle handle_;
};

template <class Reader>
std::optional<ImageSize> SizeWith(const std::vector<uint8_t>& bytes, std::string& error) {
    std::optional<ImageSize> size = Reader(bytes).Size(error);
    if (size && !WithinBounds(*size, error)) size.reset();
    return size;
}

template <class Reader>
std::optional<std::vector<uint8_t>> DecodeWith(const std::vector<uint8_t>& bytes, ImageSize& size,
                                               std::string& error) {
    // One reader serves both steps, since libpng's pixel read continues from the state its header
    // read left.
    Reader reader(bytes);
    const std::optional<ImageSize> header = reader.Size(error);
    if (!header || !WithinBounds(*header, error)) return std::nullopt;
    // The caller's size is written only once the header has passed, but it stays set if decoding
    // the pixels then fails.
    size = *header;
    return reader.Pixels(size, error);
}

}  // namespace

std::optional<ImageSize> ReadImageSize(const std::vector<uint8_t>& bytes, std::string& error) {
    const std::optional<Format> format = FormatOf(bytes, error);
    if (!format) return std::nullopt;
    return *format == Format::Png ? SizeWith<PngReader>(bytes, error) : SizeWith<JpegReader>(bytes, error);
}

std::optional<std::vector<uint8_t>> DecodeImage(const std::vector<uint8_t>& bytes, ImageSize& size,
                                                std::string& error) {
    const std::optional<Format> format = FormatOf(bytes, error);
    if (!format) return std::nullopt;
    return *format == Format::Png ? DecodeWith<PngReader>(bytes, size, error)
                                  : DecodeWith<JpegReader>(bytes, size, error);
}

}  // namespace engine
