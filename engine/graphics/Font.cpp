#include "engine/graphics/Font.h"

#include <filesystem>

#include "engine/core/Reflect.h"

namespace engine {

void Font::Register(Registry& r) {
    r.Asset<Font>("Font").Field("files", &Font::files);
}

std::vector<std::string> Font::Candidates(const std::string& assetsDir) const {
    std::vector<std::string> paths;
    for (const std::string& file : files) {
        const std::filesystem::path p(file);
        paths.push_back(p.is_absolute() ? file : (std::filesystem::path(assetsDir) / p).string());
    }
    return paths;
}

bool Font::Loaded(std::string& error) {
    for (const std::string& file : files) {
        if (file.empty()) {
            error = "Font.files: an entry is empty";
            return false;
        }
    }
    if (!files.empty()) return true;
    error = "Font.files: needs at least one TrueType file";
    return false;
}

}  // namespace engine
