/*
 * Creates scene objects, attaches their components and searches the scenes for them. The world
 * owns each object, while the scene's root list holds plain pointers. A new component goes through
 * AttachComponent, which empties the lookup cache before Lifecycle may run callbacks. Find and the
 * tag searches walk a list that AllObjects builds afresh on each call, so their cost grows with
 * the number of objects.
 */
#include "engine/core/GameObject.h"

#include <atomic>

#include "engine/core/Assert.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Lists a parent before its children. Without includeInactive, an inactive or destroy-pending
// object cuts off its whole subtree; with it, even pending ones are listed.
void CollectObjects(GameObject* object, bool includeInactive, std::vector<GameObject*>& out) {
    if (!includeInactive && !object->ActiveInHierarchy()) return;
    if (object->IsDestroyPending() && !includeInactive) return;
    out.push_back(object);
    for (Transform* child : object->transform()->Children())
        CollectObjects(child->gameObject(), includeInactive, out);
}

}  // namespace

// The transform is the first component from birth; the destructor relies on that place.
GameObject::GameObject(std::string name) : name_(std::move(name)) {
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    transform->gameObject_ = this;
    components_.push_back(std::move(transform));
}

// Components go before the transform, which others' destructors may still read.
GameObject::~GameObject() {
    while (components_.size() > 1) {
        // Emptied before every pop, because an earlier destructor may have cached the component
        // that goes next.
        ForgetLookups();
        components_.pop_back();
    }
    ForgetLookups();
}

// The first number is 1, which leaves 0 to mark an empty cache slot.
uint32_t GameObject::NextLookupType() {
    static std::atomic<uint32_t> last = 0;
    return ++last;
}

GameObject* GameObject::CreateDormant(std::string name, Scene* scene) {
    World& world = World::Current();
    if (!scene) scene = world.ActiveScene();
    FW_INVARIANT(scene != nullptr, "an object was created with no scene loaded");
    GameObject* object = world.StoreObject(std::unique_ptr<GameObject>(new GameObject(std::move(name))));
    object->scene_ = scene;
    scene->roots_.push_back(object);
    return object;
}

// The flags are set without a Lifecycle pass: a new root has no parent to ask and no components
// but its transform.
GameObject* GameObject::Create(std::string name, Scene* scene) {
    GameObject* object = CreateDormant(std::move(name), scene);
    object->live_ = true;
    object->activeInHierarchy_ = true;
    return object;
}

void GameObject::SetLayer(int layer) {
    // A layer is a bit position in the 32-bit LayerMask; out of range, the old one stays.
    if (layer < 0 || layer > 31) {
        Log::Warningf("{}: layer {} is outside 0..31", Path(), layer);
        return;
    }
    if (layer == layer_) return;
    layer_ = layer;
    // Indexed with a fresh size each turn, so a callback that attaches a component cannot
    // invalidate the loop.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->OnLayerChanged();
}

void GameObject::SetActive(bool active) { World::Current().GetLifecycle().SetObjectActive(this, active); }

std::string GameObject::Path() const {
    std::string path = name_;
    // Grows from the inside out: "Next", "Canvas/Next", "HUD/Canvas/Next".
    for (Transform* t = transform_->Parent(); t; t = t->Parent()) path = t->gameObject()->Name() + "/" + path;
    return path;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    // Must come before ComponentAttached, which may run Awake at once, and lookups there have to
    // search the new list.
    ForgetLookups();
    World::Current().GetLifecycle().ComponentAttached(raw);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    std::unique_ptr<Component> component = type.CreateComponent();
    if (!component) return nullptr;
    Component* raw = component.get();
    AttachComponent(std::move(component));
    return raw;
}

// The first match in list order wins, derived types count, and components without type information
// are passed over.
Component* GameObject::GetComponent(const TypeInfo& type) const {
    for (const auto& c : components_) {
        const TypeInfo* t = c->Type();
        if (t && t->IsA(&type)) return c.get();
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::AllObjects(bool includeInactive) {
    World& world = World::Current();
    std::vector<GameObject*> all;
    for (const auto& scene : world.Scenes()) {
        if (!scene->IsLoaded()) continue;
        for (GameObject* root : scene->RootObjects()) CollectObjects(root, includeInactive, all);
    }
    for (GameObject* root : world.PersistentScene()->RootObjects()) CollectObjects(root, includeInactive, all);
    return all;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    // "HUD/Canvas/Next" looks for an object "HUD" at any depth, then asks its transform for
    // "Canvas/Next". Without a slash, substr takes the whole text.
    const size_t slash = nameOrPath.find('/');
    std::string_view first = nameOrPath.substr(0, slash);
    for (GameObject* object : AllObjects(false)) {
        if (object->Name() != first) continue;
        if (slash == std::string_view::npos) return object;
        Transform* found = object->transform()->Find(nameOrPath.substr(slash + 1));
        // An active start can still lead to an inactive child; the search then goes on to the next
        // object of the same name.
        if (found && found->gameObject()->ActiveInHierarchy()) return found->gameObject();
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (GameObject* object : AllObjects(false))
        if (object->CompareTag(tag)) return object;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    for (GameObject* object : AllObjects(false))
        if (object->CompareTag(tag)) found.push_back(object);
    return found;
}

}  // namespace engine

#include "engine/core/Reflect.h"

namespace engine {

void GameObject::Register(Registry& r) {
    r.Abstract<GameObject>("GameObject", TypeKind::Object).Op("SetActive", &GameObject::SetActive);
}

}  // namespace engine
