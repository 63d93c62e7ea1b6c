#include "engine/render/FontCache.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/graphics/Font.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/AssetDatabase.h"

namespace engine {
namespace {

constexpr int kMaxPixels = 160;

std::vector<uint8_t> WhiteWithAlpha(const std::vector<uint8_t>& coverage) {
    std::vector<uint8_t> rgba(coverage.size() * 4, 255);
    for (size_t i = 0; i < coverage.size(); ++i) rgba[i * 4 + 3] = coverage[i];
    return rgba;
}

}  // namespace

FontCache::FontCache(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}

FontCache::~FontCache() {
    for (auto& [key, entry] : baked_) glDeleteTextures(1, &entry.second);
}

const std::vector<std::string>& FontCache::SystemFonts() {
    static const std::vector<std::string> kFonts = {
        "/usr/share/fonts/truetype/andika/Andika-Regular.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
    return kFonts;
}

const std::vector<uint8_t>* FontCache::Read(const std::string& path) {
    if (auto it = files_.find(path); it != files_.end()) return &it->second;
    if (unreadable_.count(path)) return nullptr;
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) bytes.clear();
    // A file that opens but does not bake is as unreadable as a missing one.
    if (bytes.empty() || !FontAtlas::Bake(bytes, FontCache::kMinPixels)) {
        unreadable_.insert(path);
        return nullptr;
    }
    return &files_.emplace(path, std::move(bytes)).first->second;
}

// The system fonts are a last resort that may well not be installed: only files that content names are
// warned about.
const std::vector<uint8_t>* FontCache::FileFor(const Font* font) {
    std::vector<std::string> named;
    if (font) named = font->Candidates(assetsDir_);
    if (World* world = World::CurrentOrNull()) {
        std::string error;
        if (auto* fallback =
                dynamic_cast<Font*>(world->Service<AssetDatabase>().Load(Font::kDefaultPath, error)))
            for (const std::string& path : fallback->Candidates(assetsDir_)) named.push_back(path);
    }
    for (const std::string& path : named) {
        const bool known = unreadable_.count(path) > 0;
        if (const std::vector<uint8_t>* bytes = Read(path)) return bytes;
        if (!known) Log::Warningf("font {}: missing or not a TrueType font; drawn with the next font", path);
    }
    for (const std::string& path : SystemFonts())
        if (const std::vector<uint8_t>* bytes = Read(path)) return bytes;
    return nullptr;
}

FontCache::Baked FontCache::Get(const Font* font, int pixelSize) {
    const std::vector<uint8_t>* bytes = FileFor(font);
    if (!bytes) return {};
    const int size = std::clamp(pixelSize, FontCache::kMinPixels, kMaxPixels);
    auto [it, added] = baked_.try_emplace({bytes, size});
    if (added) {
        it->second.first = FontAtlas::Bake(*bytes, size);
        const FontAtlas& atlas = *it->second.first;
        it->second.second =
            TextureCache::Create(atlas.Width(), atlas.Height(), WhiteWithAlpha(atlas.Coverage()));
    }
    return {it->second.first.get(), it->second.second};
}

}  // namespace engine
