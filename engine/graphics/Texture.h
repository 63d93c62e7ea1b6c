// A picture from an image file in content/assets/ (PNG or JPEG, "textures/wood.png") for materials and
// sprites: its size is read when it loads, its pixels when first drawn. A file that is missing or cannot
// be decoded gives a warning naming it and a magenta stand-in, so the scene still loads and the gap shows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Ref.h"

namespace engine {

class Registry;

class Texture : public Asset {
  public:
    static void Register(Registry& registry);

    int Width() const { return width_; }
    int Height() const { return height_; }
    /// Red, green, blue, alpha, 8 bits each, rows from the top; magenta when the file cannot be decoded.
    const std::vector<uint8_t>& Pixels() const;
    /// The magenta stand-in for a picture that could not be read.
    bool IsStandIn() const { return standIn_; }

    /// The loader of image files: never fails; a file it cannot read gives the stand-in and a warning.
    static std::unique_ptr<Texture> FromFile(const std::string& file);
    static std::unique_ptr<Texture> FromPixels(int width, int height, std::vector<uint8_t> rgba);
    /// Decodes PNG or JPEG bytes (downloaded pictures): nullptr with `error` set when they are no such
    /// image or it is wider or taller than `maxSide` pixels, which is checked before decoding.
    static std::unique_ptr<Texture> FromEncoded(std::string_view bytes, int maxSide, std::string& error);
    static std::unique_ptr<Texture> StandIn();

  private:
    void BecomeStandIn() const;

    std::string file_;
    int width_ = 0;
    int height_ = 0;
    mutable std::vector<uint8_t> pixels_;
    mutable bool decoded_ = false;
    mutable bool standIn_ = false;
};

/// Reading a texture reference sets up the world's graphics, which load image files; a reference to a
/// picture that cannot be found is a warning and the magenta stand-in, not a load error.
template <>
struct FieldCodec<Ref<Texture>> {
    static std::string TypeName() { return "Texture"; }
    static Value Write(const Ref<Texture>& ref) { return Value::ObjectRef(ref.Get()); }
    static bool Read(Ref<Texture>& out, const Value& v, ReadContext& ctx);
};

}  // namespace engine
