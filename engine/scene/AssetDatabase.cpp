/*
 * Finds assets by path, reading a file on first use and keeping the result, good or bad, for later
 * calls. Load passes a file to the loader registered for its extension or else to LoadYaml, which
 * creates the object named by the file's "type" and fills its fields through AssetReadContext.
 * That context calls Load again for asset references, so one request can pull in a whole graph.
 * Loaders must be registered before the paths that need them are requested, since a failure is
 * remembered.
 */
#include "engine/scene/AssetDatabase.h"

#include <fmt/format.h>

#include <filesystem>

#include "engine/core/Asset.h"
#include "engine/core/ContentPath.h"
#include "engine/core/ReadContext.h"
#include "engine/core/Registry.h"
#include "engine/core/Text.h"
#include "engine/scene/SceneDescription.h"
#include "engine/scene/Yaml.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Resolves asset references inside an asset file; object references are refused by the base class.
class AssetReadContext : public ReadContext {
public:
    explicit AssetReadContext(AssetDatabase& db) : db_(db) {}
    Asset* ResolveAsset(const Value& at, std::string_view path) override {
        std::string error;
        Asset* asset = db_.Load(path, error);
        // The nested failure becomes a problem of the referring file too, so one broken reference
        // fails the asset that holds it.
        if (!asset) Error(at, error);
        return asset;
    }

private:
    AssetDatabase& db_;
};

std::string JoinErrors(const std::string& file, const std::vector<ReadProblem>& problems) {
    std::string joined;
    for (const ReadProblem& p : problems) AppendJoined(joined, "\n", FormatProblem(file, p));
    return joined;
}

}  // namespace

AssetDatabase::AssetDatabase(World& world) : world_(world) {}

AssetDatabase& AssetDatabase::Get() { return World::Current().Service<AssetDatabase>(); }

std::string AssetDatabase::AssetsDir() const { return (fs::path(world_.Options().contentDir) / "assets").string(); }

// The extension includes its dot, as in ".png", because Load compares it with what
// fs::path::extension returns. Registering an extension again replaces its loader.
void AssetDatabase::AddLoader(std::string extension, Loader loader) { loaders_[std::move(extension)] = std::move(loader); }

// Takes ownership and returns a plain pointer, taken before the move empties `asset`. An asset
// already held under the path is replaced. A name set earlier is kept; otherwise "ui/icon.png"
// gives "icon".
Asset* AssetDatabase::Add(std::string path, std::unique_ptr<Asset> asset) {
    asset->SetAssetPath(path);
    if (asset->Name().empty()) asset->SetName(fs::path(path).stem().string());
    Asset* raw = asset.get();
    assets_[std::move(path)] = std::move(asset);
    return raw;
}

Asset* AssetDatabase::Load(std::string_view path, std::string& error) {
    // Held assets are looked up before failures, so one added by hand is found even after a failed
    // load of its path.
    if (auto it = assets_.find(path); it != assets_.end()) return it->second.get();
    if (auto it = failed_.find(path); it != failed_.end()) {
        error = it->second;
        return nullptr;
    }
    const std::string key(path);
    if (!IsNameBelow(key)) {
        error = fmt::format("asset path \"{}\" must be relative to content/assets and stay inside it", key);
        return nullptr;
    }
    // A path still being read gets the unfinished object, which ends reference cycles; its fields
    // may not be filled in yet.
    if (auto it = loading_.find(key); it != loading_.end()) return it->second;
    // A file of a registered kind (a picture, a sound) is named with its extension; others are YAML.
    const fs::path base = fs::path(AssetsDir()) / key;
    const std::string extension = base.extension().string();
    const auto loader = extension.empty() ? loaders_.end() : loaders_.find(extension);
    // With ".png" registered, "ui/icon.png" names that very file; without it, the same path reads
    // "ui/icon.png.yaml".
    const std::string file = loader != loaders_.end() ? base.string() : base.string() + ".yaml";
    std::unique_ptr<Asset> asset;
    if (!fs::exists(file)) {
        error = fmt::format("unknown asset \"{}\" (no file {})", key, file);
    } else if (std::string outside = LeavesFolder(AssetsDir(), file); !outside.empty()) {
        error = fmt::format("asset \"{}\" is not read: {}", key, outside);
    } else if (loader != loaders_.end()) {
        asset = loader->second(file, error);
    } else {
        asset = LoadYaml(key, file, error);
        // Done here because LoadYaml has several ways out; erasing a path it never entered does
        // nothing.
        loading_.erase(key);
    }
    if (!asset) {
        failed_[key] = error;
        return nullptr;
    }
    return Add(key, std::move(asset));
}

std::unique_ptr<Asset> AssetDatabase::LoadYaml(const std::string& path, const std::string& file, std::string& error) {
    YamlResult yaml = ParseYamlFile(file);
    if (!yaml.value) {
        error = FormatProblem(file, {yaml.errorLine, "malformed YAML: " + yaml.error});
        return nullptr;
    }
    const Value& root = *yaml.value;
    const Value* typeName = root.IsMap() ? root.Find("type") : nullptr;
    if (!typeName) {
        error = FormatProblem(file, {root.line, "an asset file needs \"type\""});
        return nullptr;
    }
    const TypeInfo* type = Registry::Global().Find(typeName->Text());
    // The kind check is what permits the static_cast to Asset below.
    if (!type || type->Kind() != TypeKind::Asset || !type->CanCreate()) {
        error = FormatProblem(file, {typeName->line, fmt::format("unknown data asset type \"{}\"", typeName->Text())});
        return nullptr;
    }
    std::unique_ptr<Object> object = type->CreateAsset();
    auto* asset = static_cast<Asset*>(object.get());
    asset->SetName(fs::path(path).filename().string());
    asset->SetAssetPath(path);
    // Entered before the fields are read: if a refers to b and b back to a, the inner Load finds a
    // here instead of reading its file again without end.
    loading_[path] = asset;
    AssetReadContext ctx(*this);
    type->ReadFields(asset, root, ctx, "type", type->Name());
    std::string rejected;
    // Loaded has its say once all fields have been read without errors.
    if (!ctx.HasErrors() && !asset->Loaded(rejected)) ctx.Error(root, rejected);
    if (ctx.HasErrors()) {
        error = JoinErrors(file, ctx.problems);
        return nullptr;
    }
    // `asset` points to the same object, so `object` must let go before the new owner takes it.
    object.release();
    return std::unique_ptr<Asset>(asset);
}

// Gives paths in the form Load accepts: "ui/menu.yaml" is listed as "ui/menu", files with a
// registered extension keep it, and others are left out.
std::vector<std::string> AssetDatabase::ListAll() const {
    std::vector<std::string> paths;
    const fs::path root = AssetsDir();
    if (!fs::is_directory(root)) return paths;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        fs::path relative = fs::relative(entry.path(), root);
        if (relative.extension() == ".yaml") relative.replace_extension();
        else if (!loaders_.count(relative.extension().string())) continue;
        paths.push_back(relative.generic_string());
    }
    // Directory iteration has no specified order.
    std::sort(paths.begin(), paths.end());
    return paths;
}

}  // namespace engine
