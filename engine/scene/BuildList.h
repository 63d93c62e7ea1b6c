// content/build.yaml: the scenes in build order (build index 0 is the first scene) and the names of the
// content's layers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct BuildList {
    std::vector<std::string> scenes;
    std::vector<std::string> errors;  ///< "file:line: message"

    /// -1 when the scene is not in the build.
    int IndexOf(std::string_view name) const;

    /// Reads the file and names its layers in the layer table.
    static BuildList Read(const std::string& contentDir);
};

}  // namespace engine
