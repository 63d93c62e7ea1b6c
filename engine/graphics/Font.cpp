#include "engine/graphics/Font.h"

#include <fmt/format.h>

#include <filesystem>

#include "engine/core/ContentPath.h"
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

// The path to open for one entry of the list: a relative one below the assets folder, where it must stay
// when its links are followed; empty, with `outside` saying why, when it does not.
std::string PathOf(const std::string& file, const std::string& assetsDir, std::string& outside) {
    if (fs::path(file).is_absolute()) return file;
    const std::string path = (fs::path(assetsDir) / file).string();
    std::error_code ec;
    if (!fs::exists(path, ec)) return path;  // reading it reports the missing file
    outside = LeavesFolder(assetsDir, path);
    return outside.empty() ? path : std::string();
}

}  // namespace

void Font::Register(Registry& r) {
    r.Asset<Font>("Font").Field("files", &Font::files);
}

std::vector<std::string> Font::Candidates(const std::string& assetsDir) const {
    std::vector<std::string> paths;
    std::string outside;
    for (const std::string& file : files)
        if (std::string path = PathOf(file, assetsDir, outside); !path.empty())
            paths.push_back(std::move(path));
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
    for (const std::string& file : files) {
        std::string outside;
        const std::string path = PathOf(file, assetsDir, outside);
        if (path.empty()) {
            problems.push_back("Font.files: " + outside);
            continue;
        }
        std::string error;
        if (FontFace::FromFile(path, error)) {
            drawable = true;
            continue;
        }
        const std::string problem = fmt::format("Font.files: {}: {}", path, error);
        if (!fs::path(file).is_absolute())
            problems.push_back(problem);
        else
            refused.push_back(problem);
    }
    if (!drawable) problems.insert(problems.end(), refused.begin(), refused.end());
    if (!drawable && !files.empty())
        problems.push_back("Font.files: none of the files is a font that can be drawn");
    return problems;
}

}  // namespace engine
