// A data asset: shared, read-only data loaded from content/assets/ by path (controllers, probes, clips,
// timelines, materials, ...). Assets live for the whole run and are never destroyed.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Asset : public Object {
public:
    const std::string& Name() const override { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    /// Path below content/assets/ without extension ("probes/biped"), empty for assets made in code.
    const std::string& AssetPath() const { return path_; }
    void SetAssetPath(std::string path) { path_ = std::move(path); }

    /// Called once after every field has been read from the file; returns false with a message to
    /// reject the asset.
    virtual bool Loaded(std::string& /*error*/) { return true; }
    /// Checks too costly for every load that content checking runs, such as reading the files an asset
    /// names (relative ones below `assetsDir`); returns the problems found.
    virtual std::vector<std::string> Check(const std::string& /*assetsDir*/) const { return {}; }

private:
    std::string name_;
    std::string path_;
};

}  // namespace engine
