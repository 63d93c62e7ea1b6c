#include "engine/graphics/Texture.h"

#include <fmt/format.h>

#include <cstdint>

#include "engine/core/DataFile.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/ImageFile.h"
#include "engine/scene/AssetDatabase.h"

namespace engine {
namespace {

constexpr int kStandInSize = 2;
constexpr uint8_t kMagenta[4] = {255, 0, 255, 255};

std::vector<uint8_t> Filled(int width, int height) {
    // Widening to size_t before multiplying keeps a large picture's byte count from overflowing
    // int.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // The index modulo 4 picks the channel: byte 6 is blue (6 % 4 = 2) and gets 255.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = kMagenta[i % 4];
    return pixels;
}

}  // namespace

void Texture::Register(Registry& r) {
    // Both properties read the stored size, so querying them does not decode the pixels.
    r.Asset<Texture>("Texture")
        .Property<int>(
            "width", [](const Texture& t) { return t.Width(); }, nullptr, kRuntime)
        .Property<int>(
            "height", [](const Texture& t) { return t.Height(); }, nullptr, kRuntime);
}

void Texture::BecomeStandIn() const {
    // A size already known is kept, since callers may have used it: a 64 x 32 file that fails to
    // decode later becomes 64 x 32 magenta. With no size yet it becomes 2 x 2, 16 bytes. The size
    // fields are not mutable, hence the cast.
    if (width_ <= 0 || height_ <= 0) {
        auto& self = const_cast<Texture&>(*this);
        self.width_ = self.height_ = kStandInSize;
    }
    pixels_ = Filled(width_, height_);
    standIn_ = true;
    decoded_ = true;
}

const std::vector<uint8_t>& Texture::Pixels() const {
    if (decoded_) return pixels_;
    std::vector<uint8_t> bytes;
    std::string error;
    ImageSize size;
    std::optional<std::vector<uint8_t>> pixels;
    if (ReadDataFile(file_, kMaxImageFileBytes, bytes, error)) pixels = DecodeImage(bytes, size, error);
    // Width() and Height() have answered since the load, so a file replaced by one of another size
    // is refused: its buffer would not match them.
    if (pixels && (size.width != width_ || size.height != height_)) {
        pixels.reset();
        error = "its size changed";
    }
    if (!pixels) {
        Log::Warningf("texture {}: cannot be decoded ({}); drawn magenta", file_, error);
        BecomeStandIn();
        return pixels_;
    }
    pixels_ = std::move(*pixels);
    decoded_ = true;
    return pixels_;
}

std::unique_ptr<Texture> Texture::FromFile(const std::string& file) {
    auto texture = std::make_unique<Texture>();
    texture->file_ = file;
    std::vector<uint8_t> bytes;
    std::string error;
    std::optional<ImageSize> size;
    if (ReadDataFile(file, kMaxImageFileBytes, bytes, error)) size = ReadImageSize(bytes, error);
    if (!size) {
        Log::Warningf("texture {}: not a readable PNG or JPEG image ({}); drawn magenta", file, error);
        texture->BecomeStandIn();
        return texture;
    }
    texture->width_ = size->width;
    texture->height_ = size->height;
    return texture;
}

std::unique_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> rgba) {
    auto texture = std::make_unique<Texture>();
    texture->width_ = width;
    texture->height_ = height;
    texture->decoded_ = true;
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        texture->width_ = texture->height_ = 0;
        texture->BecomeStandIn();
    } else {
        texture->pixels_ = std::move(rgba);
    }
    return texture;
}

std::unique_ptr<Texture> Texture::FromEncoded(std::string_view bytes, int maxSide, std::string& error) {
    const std::vector<uint8_t> data(bytes.begin(), bytes.end());
    const std::optional<ImageSize> size = ReadImageSize(data, error);
    if (!size) {
        error = "not a readable PNG or JPEG image (" + error + ")";
        return nullptr;
    }
    // A side equal to the limit passes: with maxSide 1024, 1024 x 1024 is decoded and 1025 x 10 is
    // refused.
    if (size->width > maxSide || size->height > maxSide) {
        error = fmt::format("the image is {} x {} pixels, more than {} a side", size->width, size->height,
                            maxSide);
        return nullptr;
    }
    ImageSize decoded;
    std::optional<std::vector<uint8_t>> pixels = DecodeImage(data, decoded, error);
    if (!pixels) {
        error = "the image cannot be decoded (" + error + ")";
        return nullptr;
    }
    return FromPixels(decoded.width, decoded.height, std::move(*pixels));
}

std::unique_ptr<Texture> Texture::StandIn() {
    // The empty size takes the failure branch of FromPixels.
    return FromPixels(0, 0, {});
}

// A picture that cannot be found is kept as the stand-in under the asked-for path, so every later
// reference to it finds it at once and warns no more.
bool FieldCodec<Ref<Texture>>::Read(Ref<Texture>& out, const Value& v, ReadContext& ctx) {
    World* world = World::CurrentOrNull();
    const Value* path = v.IsMap() ? v.Find("asset") : nullptr;
    Object* object = nullptr;
    if (world && path) {
        // The result is dropped: the call is there so that the graphics service is set up before
        // Load needs it.
        world->Service<GraphicsSystem>();
        std::string error;
        object = world->Service<AssetDatabase>().Load(path->Text(), error);
        if (!object) {
            Log::Warningf("{}{}texture \"{}\" (line {}): {}; drawn magenta", ctx.where,
                          ctx.where.empty() ? "" : ": ", path->Text(), path->line, error);
            object = world->Service<AssetDatabase>().Add(path->Text(), Texture::StandIn());
        }
    } else if (!ReadObjectReference(object, v, ctx, typeid(Texture), "Texture", true)) {
        return false;
    }
    auto* texture = dynamic_cast<Texture*>(object);
    // A null object is accepted as an empty reference and clears `out`; just an object of another
    // type is an error.
    if (object && !texture) {
        ctx.Error(v, "the referenced asset is not a Texture");
        return false;
    }
    out = texture;
    return true;
}

}  // namespace engine
