// content/build.yaml: the scenes in build order (build index 0 is the first scene), the names of the
// content's layers, and the layer pairs whose bodies pass through each other:
//   physics:
//     ignore:
//       - [Player, Vehicle]      # layer names or numbers
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct BuildList {
    std::vector<std::string> scenes;
    /// Layer pairs that do not collide (the physics system starts from this matrix).
    std::vector<std::pair<int, int>> ignoredLayerPairs;
    std::vector<std::string> errors;  ///< "file:line: message"

    /// -1 when the scene is not in the build.
    int IndexOf(std::string_view name) const;

    /// Reads the file and names its layers in the layer table.
    static BuildList Read(const std::string& contentDir);
};

}  // namespace engine
