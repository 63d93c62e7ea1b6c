// The fonts the UI draws with: a text field's font, else the default font asset, else the first system
// font found. Each typeface is baked per pixel size on first use and kept with its texture. A font file
// that is missing or unreadable gives one warning naming it, and the next candidate is used; with none
// left, text is drawn as plain boxes.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/FontAtlas.h"
#include "engine/render/Gl.h"

namespace engine {

class Font;

class FontCache {
  public:
    /// `assetsDir` is the content's assets folder, which relative font files are below.
    explicit FontCache(std::string assetsDir);
    /// The smallest size fonts are baked at: asked for less, Get gives this size.
    static constexpr int kMinPixels = 6;
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    struct Baked {
        const FontAtlas* atlas = nullptr;  ///< nullptr: no font could be read
        GLuint texture = 0;
    };
    /// `font` may be nullptr (the default font).
    Baked Get(const Font* font, int pixelSize);

    /// The system fonts tried after the default font asset.
    static const std::vector<std::string>& SystemFonts();

  private:
    /// The bytes of the first readable candidate, or nullptr.
    const std::vector<uint8_t>* FileFor(const Font* font);
    const std::vector<uint8_t>* Read(const std::string& path);

    std::string assetsDir_;
    std::map<std::string, std::vector<uint8_t>> files_;
    std::set<std::string> unreadable_;
    std::map<std::pair<const std::vector<uint8_t>*, int>, std::pair<std::unique_ptr<FontAtlas>, GLuint>>
        baked_;
};

}  // namespace engine
