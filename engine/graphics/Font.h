// A typeface for text fields, as a data asset (content/assets/fonts/<name>.yaml) naming TrueType files
// in order of preference: absolute paths (a system font) or paths below content/assets/ (one that ships
// with the game). The first file that can be read is drawn; with none, the default font is.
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
    bool Loaded(std::string& error) override;
};

}  // namespace engine
