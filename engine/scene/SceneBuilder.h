// Turns scene descriptions into dormant objects: creates every object and component first, then reads
// every field, so references may point anywhere in the same file. Problems are collected, not thrown;
// the caller decides whether the objects go live (Lifecycle::MakeLive) or are thrown away.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/ReadContext.h"
#include "engine/scene/SceneDescription.h"

namespace engine {

class AssetDatabase;
class Component;
class GameObject;
class Scene;
class Transform;

class SceneBuilder : public ReadContext {
public:
    SceneBuilder(std::string file, AssetDatabase& assets) : file_(std::move(file)), assets_(assets) {}

    /// Creates the objects of `objects` (dormant) at the root of `scene` or under `parent`.
    void CreateObjects(const std::vector<ObjectDescription>& objects, Scene* scene, Transform* parent);
    /// Creates at most `budget` more objects of a flattened plan; returns true when all exist.
    void Plan(const std::vector<ObjectDescription>& objects, Scene* scene, Transform* parent);
    bool CreateSome(size_t budget);
    size_t PlannedCount() const { return plan_.size(); }
    size_t CreatedCount() const { return created_; }
    /// Reads every component's fields (after all objects exist).
    void ApplyFields();

    /// The top objects built, whether at the scene root or under the given parent.
    const std::vector<GameObject*>& Roots() const { return roots_; }
    /// Problems formatted as "file:line: message".
    std::vector<std::string> Errors() const;

    GameObject* ResolveObject(const Value& at, std::string_view path) override;
    Asset* ResolveAsset(const Value& at, std::string_view path) override;

private:
    struct Planned {
        const ObjectDescription* description;
        int parent;  ///< index into plan_, or -1 for a root
    };
    struct PendingFields {
        Component* component;
        const ComponentDescription* description;
        GameObject* object;
    };

    void Flatten(const ObjectDescription& object, int parent);
    GameObject* CreateOne(const Planned& planned);

    std::string file_;
    AssetDatabase& assets_;
    Scene* scene_ = nullptr;
    Transform* parent_ = nullptr;
    std::vector<Planned> plan_;
    std::vector<GameObject*> createdObjects_;
    size_t created_ = 0;
    std::vector<GameObject*> roots_;
    std::map<std::string, GameObject*, std::less<>> ids_;
    std::vector<PendingFields> pending_;
};

}  // namespace engine
