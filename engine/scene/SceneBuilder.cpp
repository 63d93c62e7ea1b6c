/*
 * Turns a SceneDescription into dormant objects in two passes. The first creates objects and
 * components and records their ids; the second reads the fields, so a reference may name an object
 * written later in the file. The builder is itself the read context: problems gather in it, and
 * the current scope decides which file they belong to and where ids are looked up. It keeps
 * pointers into the description, which must stay alive and in place until ApplyFields has run.
 */
#include "engine/scene/SceneBuilder.h"

#include <fmt/format.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/TemplatePlacement.h"

namespace engine {

// Lists a parent before its children, so a parent exists by the time CreateOne needs it. A with
// children B and C, where B holds D, gives A(-1), B(0), D(1), C(0), the number being the parent's
// index in the plan.
void SceneBuilder::Flatten(const ObjectDescription& object, int parent) {
    const int index = static_cast<int>(plan_.size());
    plan_.push_back({&object, parent});
    for (const ObjectDescription& child : object.children) Flatten(child, index);
}

void SceneBuilder::Plan(const SceneDescription& description, Scene* scene, Transform* parent) {
    scene_ = scene;
    parent_ = parent;
    scopes_ = description.scopes;
    // A description without scopes gets one for the file itself, so scope 0 exists in every plan.
    if (scopes_.empty()) scopes_.push_back({file_, {}, -1, 0});
    for (size_t s = 0; s < scopes_.size(); ++s) placedAt_.push_back(PlacedAt(scopes_, static_cast<int>(s)));
    for (const ObjectDescription& object : description.objects) Flatten(object, -1);
}

void SceneBuilder::CreateObjects(const SceneDescription& description, Scene* scene, Transform* parent) {
    Plan(description, scene, parent);
    CreateSome(plan_.size());
}

// Scope 0 is the builder's own file, and a number out of range falls back to it.
const std::string& SceneBuilder::FileOf(int scope) const {
    return scope > 0 && scope < static_cast<int>(scopes_.size()) ? scopes_[static_cast<size_t>(scope)].file : file_;
}

void SceneBuilder::EnterScope(int scope) {
    if (scope == scope_) return;
    scope_ = scope;
    // Left empty for scope 0; Errors supplies the builder's own file name when it formats the
    // problems.
    file = scope > 0 ? FileOf(scope) : std::string();
    placedAt = scope >= 0 && scope < static_cast<int>(placedAt_.size()) ? placedAt_[static_cast<size_t>(scope)]
                                                                         : std::vector<std::string>{};
}

// Creates up to `budget` more objects and tells whether the plan is done, so the work can be
// spread over calls. Five objects with a budget of 2 give false, false, true.
bool SceneBuilder::CreateSome(size_t budget) {
    while (created_ < plan_.size() && budget-- > 0) {
        createdObjects_.push_back(CreateOne(plan_[created_]));
        ++created_;
    }
    return created_ == plan_.size();
}

GameObject* SceneBuilder::CreateOne(const Planned& planned) {
    const ObjectDescription& d = *planned.description;
    GameObject* object = GameObject::CreateDormant(d.name, scene_);
    Transform* parent = planned.parent >= 0 ? createdObjects_[static_cast<size_t>(planned.parent)]->transform() : parent_;
    if (parent) object->transform()->SetParent(parent, false);
    // A root is an object without a parent in the description, even when it hangs under parent_.
    if (planned.parent < 0) roots_.push_back(object);
    object->SetTag(d.tag);
    object->SetLayer(d.layer);
    object->SetActive(d.active);
    object->transform()->SetLocalPosition(d.position);
    object->transform()->SetLocalEulerAngles(d.rotation);
    object->transform()->SetLocalScale(d.scale);
    for (const IdBinding& id : d.ids) {
        // Ids are keyed by scope as well, so two placed templates may use the same id. try_emplace
        // keeps the first holder of a duplicate, and the second is reported in the scope it was
        // written in.
        auto [it, added] = ids_.try_emplace({id.scope, id.id}, Bound{object, id.innerScope});
        if (!added) {
            EnterScope(id.scope);
            problems.push_back({id.line, fmt::format("duplicate id \"{}\"", id.id), file, placedAt});
        }
    }
    for (const ComponentDescription& c : d.components) {
        Component* component = object->AddComponent(*c.type);
        if (auto* b = dynamic_cast<Behaviour*>(component)) b->SetEnabled(c.enabled);
        // Fields wait for ApplyFields, when all ids are known.
        pending_.push_back({component, &c, object});
        origins_[component] = {c.scope, c.line};
    }
    return object;
}

void SceneBuilder::ApplyFields() {
    for (const PendingFields& p : pending_) {
        const TypeInfo* type = p.description->type;
        // Tells BeginField which component is being read, so that it can pick the scope for each
        // field.
        reading_ = p.description;
        type->ReadFields(p.component, p.description->fields, *this, {},
                         fmt::format("{}: {}", p.object->Path(), type->Name()));
    }
    reading_ = nullptr;
    // Goes back to the builder's own file, so later problems are not put down to the last
    // component's template. With the pending list cleared, a second call applies nothing.
    EnterScope(0);
    pending_.clear();
}

// An override's value resolves in the placing file, the rest of the component's in its own.
void SceneBuilder::BeginField(std::string_view name) {
    if (reading_) EnterScope(reading_->ScopeOf(name));
}

// Empty for a component that this builder did not create from a description.
std::string SceneBuilder::Origin(const Component* component) const {
    auto it = origins_.find(component);
    return it == origins_.end() ? std::string() : FileOf(it->second.first) + ":" + std::to_string(it->second.second);
}

std::vector<std::string> SceneBuilder::Errors() const {
    std::vector<std::string> errors;
    for (const ReadProblem& p : problems) errors.push_back(FormatProblem(file_, p));
    return errors;
}

// "id" or "id/Child/Grandchild" among the ids of the scope being read; after a placing entry's id, a
// name that is an id of the placed template reaches that object ("player/rig/Main").
GameObject* SceneBuilder::ResolveObject(const Value& at, std::string_view path) {
    size_t slash = path.find('/');
    std::string_view id = path.substr(0, slash);
    // Uses the scope set by BeginField, so the same id can mean different objects in an override
    // and in the template.
    auto it = ids_.find({scope_, std::string(id)});
    if (it == ids_.end()) {
        Error(at, fmt::format("reference to unknown id \"{}\" (references never leave their file)", id));
        return nullptr;
    }
    Bound bound = it->second;
    // Each step goes one placed template deeper. For "player/rig/Main", "player" opens its
    // template's scope and "rig" is an id there; if "rig" places nothing, the loop stops and
    // "Main" is looked up as a child. For the last part `next` is npos, and substr cuts the
    // oversized length at the end of the path.
    while (slash != std::string_view::npos && bound.innerScope >= 0) {
        const size_t next = path.find('/', slash + 1);
        auto inner = ids_.find({bound.innerScope, std::string(path.substr(slash + 1, next - slash - 1))});
        // Not an id, so the rest of the path is taken as child names.
        if (inner == ids_.end()) break;
        bound = inner->second;
        slash = next;
    }
    if (slash == std::string_view::npos) return bound.object;
    Transform* found = bound.object->transform()->Find(path.substr(slash + 1));
    if (!found) {
        Error(at, fmt::format("\"{}\" has no child \"{}\"", path.substr(0, slash), path.substr(slash + 1)));
        return nullptr;
    }
    return found->gameObject();
}

Asset* SceneBuilder::ResolveAsset(const Value& at, std::string_view path) {
    std::string error;
    Asset* asset = assets_.Load(path, error);
    // Ties the database's message to the line that holds the reference.
    if (!asset) Error(at, error);
    return asset;
}

}  // namespace engine
