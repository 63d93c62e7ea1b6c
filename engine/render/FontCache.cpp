/*
 * Keeps the faces, atlases and OpenGL textures that text is drawn with. Get turns a font into its
 * list of files, the list into a Chain, and the chain with a clamped size into an atlas and its
 * texture; the atlas calls back into FaceAt when it needs another face. Layout changes only the
 * atlas's pixels, so Upload has to run after it and before the text is drawn.
 */
#include "engine/render/FontCache.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/graphics/Font.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/AssetDatabase.h"

namespace engine {
namespace {

constexpr int kMaxPixels = 160;

}  // namespace

FontCache::FontCache(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}

FontCache::~FontCache() {
    // Deleting the textures needs the OpenGL context still current.
    for (auto& [key, entry] : atlases_)
        if (entry.texture) glDeleteTextures(1, &entry.texture);
}

const std::vector<std::string>& FontCache::SystemFonts() {
    static const std::vector<std::string> kFonts = {
        "/usr/share/fonts/truetype/andika/Andika-Regular.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
    };
    return kFonts;
}

// The field's font files, then the default font's; the system fonts are added by FaceAt.
std::vector<std::string> FontCache::PathsFor(const Font* font) const {
    std::vector<std::string> paths;
    if (font) paths = font->Candidates(assetsDir_);
    // Without a current world, or when the default font does not load, the list simply goes
    // without its files.
    if (World* world = World::CurrentOrNull()) {
        std::string error;
        if (auto* fallback =
                dynamic_cast<Font*>(world->Service<AssetDatabase>().Load(Font::kDefaultPath, error)))
            for (std::string& path : fallback->Candidates(assetsDir_))
                if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(std::move(path));
    }
    return paths;
}

// The system fonts are a last resort that may well not be installed: only files that content names are
// warned about.
FontFace* FontCache::Face(const std::string& path, bool named) {
    if (auto it = faces_.find(path); it != faces_.end()) return it->second.get();
    // A refused file is remembered, so it is read, and warned about, at most once, however many
    // chains name it.
    if (refused_.count(path)) return nullptr;
    std::string error;
    std::unique_ptr<FontFace> face = FontFace::FromFile(path, error);
    if (!face) {
        refused_.insert(path);
        if (named) Log::Warningf("font {}: {}; drawn with the next font", path, error);
        return nullptr;
    }
    return faces_.emplace(path, std::move(face)).first->second.get();
}

// Reads files only until face `index` exists. `tried` counts through both lists as one: with 2
// paths, position 3 is system[1]. Refused files leave no gap, so `index` counts accepted faces,
// not files.
FontFace* FontCache::FaceAt(Chain& chain, size_t index) {
    const std::vector<std::string>& system = SystemFonts();
    const std::vector<std::string>& paths = *chain.paths;
    while (chain.faces.size() <= index && chain.tried < paths.size() + system.size()) {
        const size_t at = chain.tried++;
        const bool named = at < paths.size();
        const std::string& path = named ? paths[at] : system[at - paths.size()];
        if (!named && std::find(paths.begin(), paths.end(), path) != paths.end()) continue;
        if (FontFace* face = Face(path, named)) chain.faces.push_back(face);
    }
    return index < chain.faces.size() ? chain.faces[index] : nullptr;
}

FontCache::Baked FontCache::Get(const Font* font, int pixelSize) {
    auto [found, newChain] = chains_.try_emplace(PathsFor(font));
    std::unique_ptr<Chain>& chain = found->second;
    // The chain points at its own key in the map; std::map does not move its elements, so the
    // pointer holds as more chains are added.
    if (newChain) chain = std::make_unique<Chain>(Chain{&found->first});
    const int size = std::clamp(pixelSize, FontCache::kMinPixels, kMaxPixels);
    auto [it, added] = atlases_.try_emplace({chain.get(), size});
    Entry& entry = it->second;
    // A failed Create leaves an entry with a null atlas, which later calls return without trying
    // again.
    if (added) {
        Chain* faces = chain.get();
        entry.atlas = FontAtlas::Create([this, faces](size_t index) { return FaceAt(*faces, index); }, size);
        if (entry.atlas) {
            entry.texture = TextureCache::Create(entry.atlas->Width(), entry.atlas->Height(), entry.atlas->Pixels());
            // The new texture already holds the glyphs drawn so far, so Upload has nothing to send
            // until others are added.
            entry.uploaded = entry.atlas->Revision();
        }
    }
    return {entry.atlas.get(), entry.texture};
}

void FontCache::Upload() {
    for (auto& [key, entry] : atlases_) {
        if (!entry.atlas || entry.atlas->Revision() == entry.uploaded) continue;
        glBindTexture(GL_TEXTURE_2D, entry.texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, entry.atlas->Width(), entry.atlas->Height(), GL_RGBA,
                        GL_UNSIGNED_BYTE, entry.atlas->Pixels().data());
        entry.uploaded = entry.atlas->Revision();
    }
}

}  // namespace engine
