// Reads arbitrary bytes as a font file and lays text out in it at a small and a large size, letters,
// accents, a missing character and an emoji, the way text fields draw.
#include <cstdlib>

#include "engine/graphics/FontFace.h"
#include "engine/render/FontAtlas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    std::unique_ptr<engine::FontFace> face =
        engine::FontFace::FromBytes(std::vector<uint8_t>(data, data + size), error);
    if (!face) {
        if (error.empty()) std::abort();
        return 0;
    }
    for (int pixels : {6, 48}) {
        auto atlas = engine::FontAtlas::Create([&](size_t i) { return i == 0 ? face.get() : nullptr; }, pixels);
        if (!atlas) std::abort();
        for (const auto& line : atlas->BreakLines("Tidy the room\nAé \U0001F34E \u4E2D", 40.0f))
            for (const auto& quad : atlas->LayOutLine(line.text, {0, 0}))
                if (!(quad.uvMax.x <= 1 && quad.uvMax.y <= 1 && quad.uvMin.x >= 0 && quad.uvMin.y >= 0))
                    std::abort();
        if (atlas->Pixels().size() != static_cast<size_t>(atlas->Width()) * atlas->Height() * 4) std::abort();
    }
    return 0;
}
