#include "engine/scene/Resources.h"

#include <fmt/format.h>

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/SceneBuilder.h"

namespace engine {
namespace {

// Live references into the copied tree are mapped to the copies by their position in it.
class CopyBuilder : public SceneBuilder {
public:
    using SceneBuilder::SceneBuilder;
    std::vector<GameObject*> originals;

    Object* MapLiveObject(const Object* object) override {
        const GameObject* owner = dynamic_cast<const GameObject*>(object);
        const auto* component = dynamic_cast<const Component*>(object);
        if (component) owner = component->gameObject();
        for (size_t i = 0; i < originals.size(); ++i) {
            if (originals[i] != owner) continue;
            GameObject* copy = Copies()[i];
            if (!component) return copy;
            const auto& list = owner->Components();
            for (size_t c = 0; c < list.size() && c < copy->Components().size(); ++c)
                if (list[c].get() == component) return copy->Components()[c].get();
        }
        return const_cast<Object*>(object);
    }

    std::vector<GameObject*> Copies() const {
        std::vector<GameObject*> all;
        for (GameObject* root : Roots()) Collect(root, all);
        return all;
    }

private:
    static void Collect(GameObject* o, std::vector<GameObject*>& out) {
        out.push_back(o);
        for (Transform* c : o->transform()->Children()) Collect(c->gameObject(), out);
    }
};

ObjectDescription Describe(GameObject* object, std::vector<GameObject*>& originals) {
    originals.push_back(object);
    ObjectDescription d;
    d.name = object->Name();
    d.tag = object->Tag();
    d.layer = object->Layer();
    d.active = object->ActiveSelf();
    d.position = object->transform()->LocalPosition();
    d.rotation = object->transform()->LocalEulerAngles();
    d.scale = object->transform()->LocalScale();
    for (const auto& c : object->Components()) {
        const TypeInfo* type = c->Type();
        if (dynamic_cast<Transform*>(c.get())) continue;
        if (!type || !type->CanCreate()) {
            Log::Warningf("{}: a component of an unregistered type is not copied", object->Path());
            continue;
        }
        ComponentDescription cd;
        cd.type = type;
        cd.enabled = c->IsEnabled();
        for (auto [owner, field] : type->AllFields())
            if (!field->runtime)
                if (void* self = owner->FromObject(c.get())) cd.fields.Set(field->name, field->get(self));
        d.components.push_back(std::move(cd));
    }
    for (Transform* child : object->transform()->Children()) d.children.push_back(Describe(child->gameObject(), originals));
    return d;
}

struct Pose {
    Vector3 position;
    Quaternion rotation;
};

// The pose is set after the fields (a copied rectangle's position must not override it) and before the
// objects go live, so their creation step sees it.
GameObject* Finish(SceneBuilder& builder, World& world, const std::string& what, const Pose* pose) {
    builder.ApplyFields();
    if (pose && !builder.Roots().empty())
        builder.Roots().front()->transform()->SetPositionAndRotation(pose->position, pose->rotation);
    if (builder.HasErrors() || builder.Roots().empty()) {
        for (const std::string& e : builder.Errors()) Log::Error(e);
        Log::Errorf("Cannot instantiate {}", what);
        for (GameObject* root : builder.Roots()) world.GetLifecycle().DestroyImmediate(root);
        return nullptr;
    }
    std::vector<GameObject*> roots = builder.Roots();
    world.GetLifecycle().MakeLive(roots);
    return roots.front();
}

Scene* TargetScene(World& world, Transform* parent) {
    return parent ? parent->gameObject()->GetScene() : world.ActiveScene();
}

}  // namespace

std::string Resources::ResourcesDir() const {
    return (std::filesystem::path(world_.Options().contentDir) / "resources").string();
}

const Template* Resources::LoadTemplate(std::string_view name, std::vector<std::string>& errors) {
    if (auto it = templates_.find(name); it != templates_.end()) return it->second.get();
    const std::string file = (std::filesystem::path(ResourcesDir()) / (std::string(name) + ".yaml")).string();
    if (!std::filesystem::exists(file)) {
        errors.push_back(fmt::format("no template \"{}\" ({} does not exist)", name, file));
        return nullptr;
    }
    ReadContext ctx;
    auto t = std::make_unique<Template>();
    t->name = std::string(name);
    t->description = ReadSceneFile(file, "template", ctx);
    if (t->description.objects.size() != 1 && !ctx.HasErrors())
        ctx.problems.push_back({0, "a template holds exactly one root object"});
    for (const ReadProblem& p : ctx.problems) errors.push_back(FormatProblem(file, p));
    if (!errors.empty()) return nullptr;
    return (templates_[std::string(name)] = std::move(t)).get();
}

std::vector<std::string> Resources::Check(std::string_view name) {
    std::vector<std::string> errors;
    const Template* t = LoadTemplate(name, errors);
    if (!t) return errors;
    // Build it once, dormant, to check fields and references, then throw it away.
    Scene* scratch = world_.CreateScene("check:" + t->name, "", -1);
    scratch->SetLoaded(false);
    SceneBuilder builder(t->description.file, world_.Service<AssetDatabase>());
    builder.CreateObjects(t->description.objects, scratch, nullptr);
    builder.ApplyFields();
    errors = builder.Errors();
    world_.UnloadScene(scratch);
    return errors;
}

const Template* Resources::Load(std::string_view name) {
    std::vector<std::string> errors;
    const Template* t = World::Current().Service<Resources>().LoadTemplate(name, errors);
    for (const std::string& e : errors) Log::Error(e);
    return t;
}

namespace {

GameObject* InstantiateTemplate(const Template* original, Transform* parent, const Pose* pose) {
    if (!original) {
        Log::Error("Instantiate: the template is missing");
        return nullptr;
    }
    World& world = World::Current();
    SceneBuilder builder(original->description.file, world.Service<AssetDatabase>());
    builder.CreateObjects(original->description.objects, TargetScene(world, parent), parent);
    if (!builder.Roots().empty()) builder.Roots().front()->SetName(original->name + "(Clone)");
    return Finish(builder, world, "template " + original->name, pose);
}

GameObject* InstantiateCopy(GameObject* original, Transform* parent, const Pose* pose) {
    if (!original) {
        Log::Error("Instantiate: the original object is missing");
        return nullptr;
    }
    World& world = World::Current();
    std::vector<GameObject*> originals;
    std::vector<ObjectDescription> description{Describe(original, originals)};
    description.front().name = original->Name() + "(Clone)";
    CopyBuilder builder("copy of " + original->Path(), world.Service<AssetDatabase>());
    builder.originals = originals;
    builder.CreateObjects(description, TargetScene(world, parent), parent);
    return Finish(builder, world, original->Path(), pose);
}

}  // namespace

GameObject* Resources::Instantiate(const Template* original, Transform* parent) {
    return InstantiateTemplate(original, parent, nullptr);
}

GameObject* Resources::Instantiate(const Template* original, Vector3 position, Quaternion rotation,
                                   Transform* parent) {
    const Pose pose{position, rotation};
    return InstantiateTemplate(original, parent, &pose);
}

GameObject* Resources::Instantiate(GameObject* original, Transform* parent) {
    return InstantiateCopy(original, parent, nullptr);
}

GameObject* Resources::Instantiate(GameObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
    const Pose pose{position, rotation};
    return InstantiateCopy(original, parent, &pose);
}

}  // namespace engine
