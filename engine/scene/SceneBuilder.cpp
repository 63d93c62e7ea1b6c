#include "engine/scene/SceneBuilder.h"

#include <fmt/format.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/scene/AssetDatabase.h"

namespace engine {

void SceneBuilder::Flatten(const ObjectDescription& object, int parent) {
    const int index = static_cast<int>(plan_.size());
    plan_.push_back({&object, parent});
    for (const ObjectDescription& child : object.children) Flatten(child, index);
}

void SceneBuilder::Plan(const std::vector<ObjectDescription>& objects, Scene* scene, Transform* parent) {
    scene_ = scene;
    parent_ = parent;
    for (const ObjectDescription& object : objects) Flatten(object, -1);
}

void SceneBuilder::CreateObjects(const std::vector<ObjectDescription>& objects, Scene* scene, Transform* parent) {
    Plan(objects, scene, parent);
    CreateSome(plan_.size());
}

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
    if (planned.parent < 0) roots_.push_back(object);
    object->SetTag(d.tag);
    object->SetLayer(d.layer);
    object->SetActive(d.active);
    object->transform()->SetLocalPosition(d.position);
    object->transform()->SetLocalEulerAngles(d.rotation);
    object->transform()->SetLocalScale(d.scale);
    if (!d.id.empty()) {
        if (ids_.count(d.id)) {
            problems.push_back({d.line, fmt::format("duplicate id \"{}\"", d.id)});
        } else {
            ids_[d.id] = object;
        }
    }
    for (const ComponentDescription& c : d.components) {
        Component* component = object->AddComponent(*c.type);
        if (auto* b = dynamic_cast<Behaviour*>(component)) b->SetEnabled(c.enabled);
        pending_.push_back({component, &c, object});
    }
    return object;
}

void SceneBuilder::ApplyFields() {
    for (const PendingFields& p : pending_) {
        const TypeInfo* type = p.description->type;
        for (const auto& [name, value] : p.description->fields.Entries()) {
            where = fmt::format("{}: {}.{}", p.object->Path(), type->Name(), name);
            auto [owner, field] = type->FindField(name);
            if (!field) {
                Error(value, fmt::format("{} has no field \"{}\"", type->Name(), name));
            } else if (field->runtime) {
                Error(value, fmt::format("{} is run-time state and cannot be set in a scene file", name));
            } else if (void* self = owner->FromObject(p.component)) {
                field->set(self, value, *this);
            }
        }
    }
    where.clear();
    pending_.clear();
}

std::vector<std::string> SceneBuilder::Errors() const {
    std::vector<std::string> errors;
    for (const ReadProblem& p : problems) errors.push_back(FormatProblem(file_, p));
    return errors;
}

// "id" or "id/Child/Grandchild", within this file only.
GameObject* SceneBuilder::ResolveObject(const Value& at, std::string_view path) {
    const size_t slash = path.find('/');
    std::string_view id = path.substr(0, slash);
    auto it = ids_.find(id);
    if (it == ids_.end()) {
        Error(at, fmt::format("reference to unknown id \"{}\" (references never leave their file)", id));
        return nullptr;
    }
    if (slash == std::string_view::npos) return it->second;
    Transform* found = it->second->transform()->Find(path.substr(slash + 1));
    if (!found) {
        Error(at, fmt::format("\"{}\" has no child \"{}\"", id, path.substr(slash + 1)));
        return nullptr;
    }
    return found->gameObject();
}

Asset* SceneBuilder::ResolveAsset(const Value& at, std::string_view path) {
    std::string error;
    Asset* asset = assets_.Load(path, error);
    if (!asset) Error(at, error);
    return asset;
}

}  // namespace engine
