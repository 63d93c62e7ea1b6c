/*
 * Checks content names in two ways: IsNameBelow looks only at the text of a name, while
 * LeavesFolder resolves an existing file on disk.
 */
#include "engine/core/ContentPath.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

namespace engine {

namespace fs = std::filesystem;

bool IsNameBelow(std::string_view name) {
    const fs::path path(name);
    if (name.empty() || path.is_absolute()) return false;
    return std::none_of(path.begin(), path.end(),
                        [](const fs::path& part) { return part == "." || part == ".."; });
}

std::string LeavesFolder(const std::string& folder, const std::string& file) {
    std::error_code ec;
    const fs::path root = fs::canonical(folder, ec);
    if (ec) return fmt::format("its folder {} cannot be resolved: {}", folder, ec.message());
    const fs::path real = fs::canonical(file, ec);
    if (ec) return fmt::format("{} cannot be resolved: {}", file, ec.message());
    // Whole path components are compared, so /content/a does not count as holding /content/ab/x.
    // The file is inside when the mismatch comes only after the last component of root.
    if (std::mismatch(root.begin(), root.end(), real.begin(), real.end()).first == root.end()) return {};
    return fmt::format("{} leads through a symbolic link to {}, outside {}", file, real.string(), folder);
}

}  // namespace engine
