// Templates ("resources"): object trees stored in content/resources/<Name>.yaml, loaded by name and
// instantiated as "<Name>(Clone)"; and copies of live objects. Either way the new objects are built
// dormant, get their fields, and then go live together.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneDescription.h"

namespace engine {

class GameObject;
class Transform;

struct Template {
    std::string name;
    SceneDescription description;
};

class Resources : public WorldService {
public:
    explicit Resources(World& world) : world_(world) {}

    /// The template of that name, or nullptr after logging why.
    static const Template* Load(std::string_view name);
    /// Reads a template file and reports its structural problems ("file:line: message").
    std::vector<std::string> Check(std::string_view name);

    static GameObject* Instantiate(const Template* original, Transform* parent = nullptr);
    static GameObject* Instantiate(const Template* original, Vector3 position, Quaternion rotation,
                                   Transform* parent = nullptr);
    /// A copy of a live object and its children: the same components with the same scene-data fields;
    /// references into the copied tree point at the copies.
    static GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);
    static GameObject* Instantiate(GameObject* original, Vector3 position, Quaternion rotation,
                                   Transform* parent = nullptr);

    std::string ResourcesDir() const;

private:
    const Template* LoadTemplate(std::string_view name, std::vector<std::string>& errors);

    World& world_;
    std::map<std::string, std::unique_ptr<Template>, std::less<>> templates_;
};

}  // namespace engine
