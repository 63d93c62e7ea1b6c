#include "engine/graphics/Font.h"

#include <fmt/format.h>

#include <filesystem>

#include "engine/core/Reflect.h"
#include "engine/graphics/FontFace.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

const char* const kSystemFontFolders[] = {"/usr/share/fonts/", "/usr/local/share/fonts/"};

bool HasParentStep(const fs::path& path) {
    for (const fs::path& part : path)
        if (part == "..") return true;
    return false;
}

// Empty when `file` may be read: below the assets folder, or in a system font folder.
std::string PathProblem(const std::string& file) {
    const fs::path path(file);
    if (file.empty()) return "an entry is empty";
    if (HasParentStep(path)) return fmt::format("\"{}\" must not step out of its folder with \"..\"", file);
    if (!path.is_absolute()) return {};
    for (const char* folder : kSystemFontFolders)
        if (file.starts_with(folder)) return {};
    return fmt::format("\"{}\" is neither below content/assets/ nor in a system font folder ({}, {})", file,
                       kSystemFontFolders[0], kSystemFontFolders[1]);
}

}  // namespace

void Font::Register(Registry& r) {
    r.Asset<Font>("Font").Field("files", &Font::files);
}

std::vector<std::string> Font::Candidates(const std::string& assetsDir) const {
    std::vector<std::string> paths;
    for (const std::string& file : files) {
        const fs::path p(file);
        paths.push_back(p.is_absolute() ? file : (fs::path(assetsDir) / p).string());
    }
    return paths;
}

bool Font::Loaded(std::string& error) {
    if (files.empty()) {
        error = "Font.files: needs at least one font file";
        return false;
    }
    for (const std::string& file : files) {
        if (std::string problem = PathProblem(file); !problem.empty()) {
            error = "Font.files: " + problem;
            return false;
        }
    }
    return true;
}

// A system font may be missing on some machine, which the next file covers; a file that ships with the
// game has no excuse.
std::vector<std::string> Font::Check(const std::string& assetsDir) const {
    std::vector<std::string> problems;
    std::vector<std::string> refused;
    bool drawable = false;
    const std::vector<std::string> paths = Candidates(assetsDir);
    for (size_t i = 0; i < paths.size(); ++i) {
        std::string error;
        if (FontFace::FromFile(paths[i], error)) {
            drawable = true;
            continue;
        }
        const std::string problem = fmt::format("Font.files: {}: {}", paths[i], error);
        if (!fs::path(files[i]).is_absolute())
            problems.push_back(problem);
        else
            refused.push_back(problem);
    }
    if (!drawable) problems.insert(problems.end(), refused.begin(), refused.end());
    if (!drawable && !paths.empty())
        problems.push_back("Font.files: none of the files is a font that can be drawn");
    return problems;
}

}  // namespace engine
