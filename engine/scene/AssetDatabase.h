// Data assets by path below content/assets/, loaded once and shared for the whole run. YAML assets name
// their registered type and fields; other file kinds (sounds, fonts) come through loaders that modules
// add by extension. Assets may refer to each other in cycles (the states of a state machine): a
// reference to an asset whose file is still being read gets that asset, filled in by the time its load
// returns, or unset if it then fails.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/World.h"

namespace engine {

class AssetDatabase : public WorldService {
  public:
    using Loader = std::function<std::unique_ptr<Asset>(const std::string& file, std::string& error)>;

    explicit AssetDatabase(World& world);
    static AssetDatabase& Get();

    /// The asset at `path` ("probes/biped", "sounds/click.wav"), loading it on first use; nullptr with
    /// `error` set when it is missing or broken.
    Asset* Load(std::string_view path, std::string& error);
    template <class T>
    T* Load(std::string_view path) {
        std::string error;
        return dynamic_cast<T*>(Load(path, error));
    }
    /// Adds an asset made in code (tests, generated content) under a path.
    Asset* Add(std::string path, std::unique_ptr<Asset> asset);
    /// Whether an asset is held under the path (loaded or added), without loading it.
    bool Holds(std::string_view path) const { return assets_.find(path) != assets_.end(); }
    void AddLoader(std::string extension, Loader loader);

    /// Every asset file below content/assets/, as paths Load accepts.
    std::vector<std::string> ListAll() const;
    std::string AssetsDir() const;

  private:
    std::unique_ptr<Asset> LoadYaml(const std::string& path, const std::string& file, std::string& error);

    World& world_;
    std::map<std::string, std::unique_ptr<Asset>, std::less<>> assets_;
    std::map<std::string, std::string, std::less<>> failed_;
    std::map<std::string, Loader> loaders_;
    std::map<std::string, Asset*, std::less<>> loading_;  ///< YAML assets whose fields are being read
};

}  // namespace engine
