// Templates ("resources"): object trees stored in content/resources/<Name>.yaml (Name may name a
// subfolder: "levels/SchoolRun"), placed by scene files and other templates, loaded by name and
// instantiated as "<Name>(Clone)"; and copies of live objects. Either way the new objects are built
// dormant, get their fields, and then go live together.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneDescription.h"
#include "engine/scene/TemplatePlacement.h"

namespace engine {

class GameObject;
class Transform;

struct Template {
    std::string name;
    SceneDescription description;  ///< with its own placements expanded
};

class Resources : public WorldService, public TemplateSource {
public:
    explicit Resources(World& world) : world_(world) {}

    /// The template of that name, or nullptr after logging why.
    static const Template* Load(std::string_view name);
    /// Reads a template file and reports its problems ("file:line: message"), fields included.
    std::vector<std::string> Check(std::string_view name);
    /// Reads a scene or template file and expands the templates it places; problems go to ctx.
    SceneDescription ReadFile(const std::string& path, const std::string& kind, ReadContext& ctx);
    const SceneDescription* FindTemplate(std::string_view name, std::vector<ReadProblem>& problems) override;

    static GameObject* Instantiate(const Template* original, Transform* parent = nullptr);
    static GameObject* Instantiate(const Template* original, Vector3 position, Quaternion rotation,
                                   Transform* parent = nullptr);
    /// A copy of a live object and its children: the same components with the same scene-data fields;
    /// references into the copied tree point at the copies.
    static GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);
    static GameObject* Instantiate(GameObject* original, Vector3 position, Quaternion rotation,
                                   Transform* parent = nullptr);
    /// `count` copies of a live object, which is read once; fewer when a copy cannot be built (logged).
    static std::vector<GameObject*> Instantiate(GameObject* original, Transform* parent, size_t count);

    std::string ResourcesDir() const;

private:
    const Template* LoadTemplate(std::string_view name, std::vector<ReadProblem>& problems);

    World& world_;
    std::map<std::string, std::unique_ptr<Template>, std::less<>> templates_;
    std::vector<std::string> loading_;  ///< templates being read, outermost first, to catch cycles
};

}  // namespace engine
