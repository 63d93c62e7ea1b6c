// Turns scene descriptions into dormant objects: creates every object and component first, then reads
// every field, so references may point anywhere in the same file (among the ids of the scope each value
// was written in, for placed templates). Problems are collected, not thrown; the caller decides whether
// the objects go live (Lifecycle::MakeLive) or are thrown away.
#pragma once

#include <map>
#include <utility>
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

    /// Creates the objects of an expanded description (dormant) at the root of `scene` or under `parent`.
    /// The description must outlive the builder.
    void CreateObjects(const SceneDescription& description, Scene* scene, Transform* parent);
    /// Plans the objects for CreateSome, which creates at most `budget` more and returns true when all exist.
    void Plan(const SceneDescription& description, Scene* scene, Transform* parent);
    bool CreateSome(size_t budget);
    size_t PlannedCount() const { return plan_.size(); }
    size_t CreatedCount() const { return created_; }
    /// Reads every component's fields (after all objects exist).
    void ApplyFields();

    /// The top objects built, whether at the scene root or under the given parent.
    const std::vector<GameObject*>& Roots() const { return roots_; }
    /// Problems formatted as "file:line: message".
    std::vector<std::string> Errors() const;
    /// Where a component this builder made was written, as "file:line"; empty for any other.
    std::string Origin(const Component* component) const;

    GameObject* ResolveObject(const Value& at, std::string_view path) override;
    void BeginField(std::string_view name) override;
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
    struct Bound {
        GameObject* object;
        int innerScope;
    };

    void Flatten(const ObjectDescription& object, int parent);
    GameObject* CreateOne(const Planned& planned);
    /// Problems after this go to the file of `scope`.
    void EnterScope(int scope);
    const std::string& FileOf(int scope) const;

    std::string file_;
    AssetDatabase& assets_;
    Scene* scene_ = nullptr;
    Transform* parent_ = nullptr;
    std::vector<Planned> plan_;
    std::vector<GameObject*> createdObjects_;
    size_t created_ = 0;
    std::vector<GameObject*> roots_;
    std::vector<Scope> scopes_;
    std::vector<std::vector<std::string>> placedAt_;  ///< PlacedAt of each scope
    int scope_ = 0;  ///< where the value being read was written
    const ComponentDescription* reading_ = nullptr;  ///< whose fields ApplyFields is reading
    std::map<std::pair<int, std::string>, Bound> ids_;
    std::vector<PendingFields> pending_;
    std::map<const Component*, std::pair<int, int>> origins_;  ///< scope and line of each component made
};

}  // namespace engine
