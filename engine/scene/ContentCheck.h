// `fernwhist check`: every scene, template and data asset of a content folder loaded the way a run
// loads them, with every problem listed as "file:line: message".
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Component;
class GameObject;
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

/// What a content visitor is shown: one scene or template file's top objects, built dormant.
using ContentVisitor = std::function<void(const std::string& file, const std::vector<GameObject*>& roots)>;
/// Builds every scene and template of the world's content folder dormant (no lifecycle calls), shows
/// each file's objects to `visit`, then throws them away; returns the loader's problems.
std::vector<std::string> VisitContent(World& world, const ContentVisitor& visit);
/// Where a component of the file being visited was written, as "file:line" (a placed template's
/// components name the template's file).
using ComponentOrigin = std::function<std::string(const Component* component)>;
using ContentOriginVisitor = std::function<void(const std::string& file, const std::vector<GameObject*>& roots,
                                                const ComponentOrigin& origin)>;
/// The same, with where each component was written.
std::vector<std::string> VisitContent(World& world, const ContentOriginVisitor& visit);

}  // namespace engine
