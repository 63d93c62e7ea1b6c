// `fernwhist check`: every scene, template and data asset of a content folder loaded the way a run
// loads them, with every problem listed as "file:line: message".
#pragma once

#include <string>
#include <vector>

namespace engine {

class World;

struct ContentReport {
    std::vector<std::string> errors;
    int scenes = 0;
    int templates = 0;
    int assets = 0;
};

/// Checks the world's content folder (its build list, scenes/, resources/ and assets/).
ContentReport CheckContent(World& world);
/// Checks one scene file: parsed, built dormant, fields read, then thrown away.
std::vector<std::string> CheckSceneFile(World& world, const std::string& path);

}  // namespace engine
