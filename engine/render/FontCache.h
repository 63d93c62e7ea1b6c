// The fonts the UI draws with. A text field's characters come from the first face that has them in the
// chain: the field's font files, then the default font asset's, then the system fonts (a reading font,
// a plain sans and the colour emoji font). Each chain gets an atlas per pixel size, made on first use and
// kept with its texture. A font file that is missing or that FreeType refuses gives one warning naming it,
// and the next face is used; with no face at all, text is drawn as plain boxes.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/graphics/FontFace.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/Gl.h"

namespace engine {

class Font;

class FontCache {
  public:
    /// `assetsDir` is the content's assets folder, which relative font files are below.
    explicit FontCache(std::string assetsDir);
    /// The smallest size fonts are drawn at: asked for less, Get gives this size.
    static constexpr int kMinPixels = 6;
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    struct Baked {
        FontAtlas* atlas = nullptr;  ///< nullptr: no font could be read
        GLuint texture = 0;
    };
    /// `font` may be nullptr (the default font). Glyphs that layout adds to the atlas reach its texture
    /// with the next Upload.
    Baked Get(const Font* font, int pixelSize);
    /// Sends every atlas that gained glyphs since the last call to its texture.
    void Upload();

    /// The system fonts at the end of every chain.
    static const std::vector<std::string>& SystemFonts();

  private:
    struct Chain {
        const std::vector<std::string>* paths;  ///< named by content, the key of `chains_`
        std::vector<FontFace*> faces;  ///< those read so far that FreeType accepted
        size_t tried = 0;              ///< how many of `paths` and the system fonts have been read
    };
    struct Entry {
        std::unique_ptr<FontAtlas> atlas;
        GLuint texture = 0;
        uint64_t uploaded = 0;  ///< the atlas revision the texture holds
    };
    std::vector<std::string> PathsFor(const Font* font) const;
    FontFace* FaceAt(Chain& chain, size_t index);
    FontFace* Face(const std::string& path, bool named);

    std::string assetsDir_;
    std::map<std::string, std::unique_ptr<FontFace>> faces_;
    std::set<std::string> refused_;
    std::map<std::vector<std::string>, std::unique_ptr<Chain>> chains_;
    std::map<std::pair<const Chain*, int>, Entry> atlases_;
};

}  // namespace engine
