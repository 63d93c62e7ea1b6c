// A typeface for text fields, as a data asset (content/assets/fonts/<name>.yaml) naming font files in
// order of preference: paths below content/assets/ (a font that ships with the game) or absolute paths in
// the system's font folders. Each character is drawn from the first file that has it; files that cannot
// be read are passed over, and the default font follows the last.
//   type: Font
//   files: [/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf, fonts/Fallback.ttf]
#pragma once

#include <string>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

class Registry;

class Font : public Asset {
  public:
    static void Register(Registry& registry);

    /// The path of the default font asset, which text fields without a font of their own use.
    static constexpr const char* kDefaultPath = "fonts/default";

    std::vector<std::string> files;

    /// The files as paths to open: relative ones below `assetsDir`.
    std::vector<std::string> Candidates(const std::string& assetsDir) const;
    /// Refuses an empty list and a path that leaves content/assets/ or the system's font folders.
    bool Loaded(std::string& error) override;
    /// Reads every file: one that ships with the game must be a font FreeType draws, and at least one
    /// file must be.
    std::vector<std::string> Check(const std::string& assetsDir) const override;
};

}  // namespace engine
