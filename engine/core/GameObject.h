// A scene object: a name, tag, layer and active flag, a transform in the hierarchy, and components.
// Objects are created through Create (owned by the world) and end through Object::Destroy.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"

namespace engine {

class Scene;
class Transform;
class Registry;
class TypeInfo;
class World;

class GameObject : public Object {
public:
    ~GameObject() override;
    static void Register(Registry& registry);

    /// A new active object at the root of the active scene (or of `scene`), with a transform.
    static GameObject* Create(std::string name = "GameObject", Scene* scene = nullptr);
    /// An object that is built but not yet live: components added to it wait for Lifecycle::MakeLive.
    /// Scene loads and instantiation build objects this way.
    static GameObject* CreateDormant(std::string name, Scene* scene);

    const std::string& Name() const override { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return activeSelf_; }
    /// Active itself and all its parents (and done loading).
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    /// Activating enables the components of this object and of its active children; deactivating
    /// disables them.
    void SetActive(bool active);

    Transform* transform() const { return transform_; }
    Scene* GetScene() const { return scene_; }
    /// "Parent/Child/Name" within its scene.
    std::string Path() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    Component* AddComponent(const TypeInfo& type);

    template <class T>
    T* GetComponent() const;
    Component* GetComponent(const TypeInfo& type) const;
    template <class T>
    std::vector<T*> GetComponents() const;
    /// This object first, then its children depth-first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// This object first, then its parents.
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    /// The first active object with this name, or with this path of names ("HUD/Canvas/Next").
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    /// Every object of the loaded scenes (and of the persistent scene), depth-first in scene order.
    static std::vector<GameObject*> AllObjects(bool includeInactive);

    bool IsDestroyPending() const { return destroyPending_; }

private:
    friend class Lifecycle;
    friend class Transform;
    friend class World;
    explicit GameObject(std::string name);
    void AttachComponent(std::unique_ptr<Component> component);

    /// Results of GetComponent<T> by type, so that per-frame lookups skip the search over the components;
    /// made on the first lookup, direct-mapped by the type's number, emptied whenever the list changes.
    struct CachedLookup {
        uint32_t type = 0;  ///< 0: empty
        void* found = nullptr;
    };
    using LookupCache = std::array<CachedLookup, 8>;
    template <class T>
    static uint32_t LookupType();
    static uint32_t NextLookupType();
    void ForgetLookups() const {
        if (lookups_) lookups_->fill({});
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool live_ = false;  ///< false while a scene load or instantiation is still building it
    bool destroyPending_ = false;
    bool destroying_ = false;  ///< its destruction has begun: callbacks of its subtree are running
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    mutable std::unique_ptr<LookupCache> lookups_;  ///< before the components: it outlives their destructors
    std::vector<std::unique_ptr<Component>> components_;
    size_t storeIndex_ = 0;
};

/// Every component of type T in the loaded scenes, in scene order: by default only enabled ones on
/// active objects.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> found;
    for (GameObject* go : GameObject::AllObjects(includeInactive))
        for (T* c : go->GetComponents<T>())
            if (includeInactive || c->IsEnabled()) found.push_back(c);
    return found;
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (GameObject* go : GameObject::AllObjects(includeInactive))
        for (T* c : go->GetComponents<T>())
            if (includeInactive || c->IsEnabled()) return c;
    return nullptr;
}

}  // namespace engine

#include "engine/core/GameObject.inl"
