/*
 * Builds fixed paths in the data folder and turns icon files into sprites. Icon reads the file on
 * each call, looks its bytes up in a cache and decodes only on a miss, so a file replaced under
 * the same index gives the new picture, while equal contents share one sprite. A missing file
 * gives nullptr silently; an unreadable or undecodable one also logs a warning.
 */
#include "game/services/MoreAppsFiles.h"

#include <filesystem>
#include <map>
#include <memory>

#include "engine/core/DataFile.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/graphics/ImageFile.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/ui/Sprite.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Icons decoded in this run, by their file's bytes.
struct IconCache : engine::WorldService {
    // Keyed by whole file contents, not by path. The asset database takes the sprites over, so
    // plain pointers are held here.
    std::map<std::string, engine::Sprite*, std::less<>> sprites;
    int made = 0;
};

std::string InDataFolder(const std::string& name) {
    return (fs::path(engine::World::Current().Options().dataDir) / name).string();
}

}  // namespace

std::string MoreAppsFiles::SettingsFilePath() {
    return InDataFolder("Vestrel_MoreApps.json");
}

std::string MoreAppsFiles::IconPath(int index) {
    return InDataFolder("MoreAppIcon_" + std::to_string(index) + ".png");
}

bool MoreAppsFiles::SettingsFileExists() {
    // With an error code the lookup reports failure as false instead of throwing.
    std::error_code ec;
    return fs::is_regular_file(SettingsFilePath(), ec);
}

bool MoreAppsFiles::IsIcon(std::string_view bytes, std::string& error) {
    return engine::Texture::FromEncoded(bytes, kMaxIconSide, error) != nullptr;
}

engine::Sprite* MoreAppsFiles::Icon(int index) {
    const std::string path = IconPath(index);
    std::error_code ec;
    if (!fs::exists(path, ec)) return nullptr;
    std::string bytes, error;
    if (!engine::ReadDataFile(path, engine::kMaxImageFileBytes, bytes, error)) {
        engine::Log::Warningf("MoreAppsPage: {}: {}", path, error);
        return nullptr;
    }
    IconCache& cache = engine::World::Current().Service<IconCache>();
    if (auto it = cache.sprites.find(bytes); it != cache.sprites.end()) return it->second;

    std::unique_ptr<engine::Texture> texture = engine::Texture::FromEncoded(bytes, kMaxIconSide, error);
    if (!texture) {
        engine::Log::Warningf("MoreAppsPage: {}: {}", path, error);
        return nullptr;
    }
    auto& assets = engine::AssetDatabase::Get();
    // The counter moves only after a successful decode, giving icon-0, icon-1 and so on.
    const std::string name = "downloads/icon-" + std::to_string(cache.made++);
    auto* picture = static_cast<engine::Texture*>(assets.Add(name + "-texture", std::move(texture)));
    auto sprite = std::make_unique<engine::Sprite>();
    sprite->size = {static_cast<float>(picture->Width()), static_cast<float>(picture->Height())};
    sprite->texture = picture;
    auto* made = static_cast<engine::Sprite*>(assets.Add(name, std::move(sprite)));
    // The bytes are moved last, since the decoding above still reads them.
    cache.sprites.emplace(std::move(bytes), made);
    return made;
}

}  // namespace game
