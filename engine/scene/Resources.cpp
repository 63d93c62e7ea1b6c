/*
 * Loads templates into a cache and makes live objects from them or from existing objects. Both
 * routes meet in a SceneDescription: a template's is read from its file, a live object's is
 * written by Describe. A SceneBuilder then creates the objects dormant, and Finish applies the
 * fields, sets the pose and makes them live. LoadTemplate fills the cache and can be re-entered,
 * because reading a file expands the templates placed in it; loading_ holds the names in progress
 * so that this ends.
 */
#include "engine/scene/Resources.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "engine/core/ContentPath.h"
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
    // The copied tree in the order Describe visits it, parent before children. Must be set before
    // the fields are applied, when references are mapped.
    std::vector<GameObject*> originals;

    // A reference to an object inside the copied tree is answered with its copy; one to an object
    // outside comes back unchanged, so a copy still points at the same outside target as its
    // original. A component is first traced to its owner, since `originals` lists only objects.
    Object* MapLiveObject(const Object* object) override {
        const GameObject* owner = dynamic_cast<const GameObject*>(object);
        const auto* component = dynamic_cast<const Component*>(object);
        if (component) owner = component->gameObject();
        for (size_t i = 0; i < originals.size(); ++i) {
            if (originals[i] != owner) continue;
            // Equal positions mean the same place in both trees, because Copies walks the new tree
            // in the order Describe walked the old one. This needs the whole tree to have been
            // created already.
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
    // Must visit in the same order as Describe, or references would land on the wrong copies.
    static void Collect(GameObject* o, std::vector<GameObject*>& out) {
        out.push_back(o);
        for (Transform* c : o->transform()->Children()) Collect(c->gameObject(), out);
    }
};

// Writes a live object and its children as if they had been read from a file, and appends each
// visited object to `originals`. The pose is the local one, so children keep their place relative
// to their parent.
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
        // The transform's data is already in the position, rotation and scale above, and a new
        // object has its own transform.
        if (dynamic_cast<Transform*>(c.get())) continue;
        if (!type || !type->CanCreate()) {
            Log::Warningf("{}: a component of an unregistered type is not copied", object->Path());
            continue;
        }
        ComponentDescription cd;
        cd.type = type;
        cd.enabled = c->IsEnabled();
        // Runtime fields are left out, so the copy keeps what its own creation gave them.
        // FromObject finds the part of the component that the field's owner type describes; a
        // field without one is skipped.
        for (auto [owner, field] : type->AllFields())
            if (!field->runtime)
                if (void* self = owner->FromObject(c.get())) cd.fields.Set(field->name, field->get(self));
        d.components.push_back(std::move(cd));
    }
    for (Transform* child : object->transform()->Children()) d.children.push_back(Describe(child->gameObject(), originals));
    return d;
}

// Passed by pointer: null keeps the pose from the description.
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
    // Problems from creating the objects and from reading fields both count, so one bad field
    // refuses the whole tree and nothing half-filled goes live. The dormant objects are destroyed
    // at once.
    if (builder.HasErrors() || builder.Roots().empty()) {
        for (const std::string& e : builder.Errors()) Log::Error(e);
        Log::Errorf("Cannot instantiate {}", what);
        for (GameObject* root : builder.Roots()) world.GetLifecycle().DestroyImmediate(root);
        return nullptr;
    }
    std::vector<GameObject*> roots = builder.Roots();
    world.GetLifecycle().MakeLive(roots);
    // Both callers build from a description with exactly one top object, so the first root is the
    // whole result.
    return roots.front();
}

// Without a parent the new object goes to the active scene, which for a copy need not be the scene
// of its original.
Scene* TargetScene(World& world, Transform* parent) {
    return parent ? parent->gameObject()->GetScene() : world.ActiveScene();
}

}  // namespace

std::string Resources::ResourcesDir() const {
    return (std::filesystem::path(world_.Options().contentDir) / "resources").string();
}

namespace {

// Templates inside templates inside ... deeper than this are refused rather than followed.
constexpr size_t kMaxTemplateDepth = 32;

// A problem without a file, such as an unknown template name, has no line to point at and is given
// as the bare message.
std::vector<std::string> Format(const std::vector<ReadProblem>& problems) {
    std::vector<std::string> errors;
    for (const ReadProblem& p : problems)
        errors.push_back(p.file.empty() ? p.message : FormatProblem(p.file, p));
    return errors;
}

}  // namespace

// Returns the cached template, or reads it; on failure it appends the reasons to `problems` and
// returns null. Failures are not cached, so a later call reads the file and reports again.
// Returned pointers stay good as the cache grows, because the map holds each template through its
// own allocation.
const Template* Resources::LoadTemplate(std::string_view name, std::vector<ReadProblem>& problems) {
    if (auto it = templates_.find(name); it != templates_.end()) return it->second.get();
    if (!IsNameBelow(name)) {
        problems.push_back({0, fmt::format("\"{}\" is not a template name (a path below resources/)", name)});
        return nullptr;
    }
    // With a, b and c being read and c placing b, the chain is "b > c > " and the message shows (b
    // > c > b). Tested before the depth limit, so a loop is reported as a loop.
    if (auto cycle = std::find(loading_.begin(), loading_.end(), name); cycle != loading_.end()) {
        std::string chain;
        for (auto it = cycle; it != loading_.end(); ++it) chain += *it + " > ";
        problems.push_back({0, fmt::format("template \"{}\" places itself ({}{})", name, chain, name)});
        return nullptr;
    }
    // With 32 templates already being read, the next one inside them is refused.
    if (loading_.size() >= kMaxTemplateDepth) {
        problems.push_back({0, fmt::format("templates are placed inside each other more than {} deep", kMaxTemplateDepth)});
        return nullptr;
    }
    const std::string file = (std::filesystem::path(ResourcesDir()) / (std::string(name) + ".yaml")).string();
    if (!std::filesystem::exists(file)) {
        problems.push_back({0, fmt::format("no template \"{}\" ({} does not exist)", name, file)});
        return nullptr;
    }
    // A non-empty result is the reason for refusing the file and becomes part of the message.
    if (std::string outside = LeavesFolder(ResourcesDir(), file); !outside.empty()) {
        problems.push_back({0, fmt::format("template \"{}\" is not read: {}", name, outside)});
        return nullptr;
    }
    // A separate context keeps this file's problems apart from those the caller already has, so
    // they alone decide whether the template is accepted.
    ReadContext ctx;
    auto t = std::make_unique<Template>();
    t->name = std::string(name);
    // The name must be listed while ReadFile runs, because that is when placed templates come back
    // into this method.
    loading_.push_back(t->name);
    t->description = ReadFile(file, "template", ctx);
    loading_.pop_back();
    // Reported only when nothing else went wrong, so a file that failed to parse is not also
    // called empty.
    if (t->description.objects.empty() && !ctx.HasErrors()) ctx.problems.push_back({0, "a template holds at least one object"});
    if (ctx.HasErrors()) {
        for (ReadProblem& p : ctx.problems) {
            // Problems that already name a file, such as that of a placed template, keep it.
            if (p.file.empty()) p.file = file;
            problems.push_back(std::move(p));
        }
        return nullptr;
    }
    // Reached only by a template without problems. Reading t->name here is fine: std::move is just
    // a cast, and the pointer changes hands in the assignment, after the key was used.
    return (templates_[t->name] = std::move(t)).get();
}

const SceneDescription* Resources::FindTemplate(std::string_view name, std::vector<ReadProblem>& problems) {
    const Template* t = LoadTemplate(name, problems);
    return t ? &t->description : nullptr;
}

// Placements are expanded through this object, which leads back to FindTemplate and LoadTemplate
// for each template placed.
SceneDescription Resources::ReadFile(const std::string& path, const std::string& kind, ReadContext& ctx) {
    SceneDescription description = ReadSceneFile(path, kind, ctx);
    ExpandPlacements(description, *this, ctx);
    return description;
}

std::vector<std::string> Resources::Check(std::string_view name) {
    std::vector<ReadProblem> problems;
    const Template* t = LoadTemplate(name, problems);
    if (!t) return Format(problems);
    // Build it once, dormant, to check fields and references, then throw it away.
    Scene* scratch = world_.CreateScene("check:" + t->name, "", -1);
    // Loading a template only yields its description; whether the fields fit their components
    // shows when they are applied to real ones.
    scratch->SetLoaded(false);
    SceneBuilder builder(t->description.file, world_.Service<AssetDatabase>());
    builder.CreateObjects(t->description, scratch, nullptr);
    builder.ApplyFields();
    std::vector<std::string> errors = builder.Errors();
    world_.UnloadScene(scratch);
    return errors;
}

// Works on the current world's Resources, so a world must be current.
const Template* Resources::Load(std::string_view name) {
    std::vector<ReadProblem> problems;
    const Template* t = World::Current().Service<Resources>().LoadTemplate(name, problems);
    for (const std::string& e : Format(problems)) Log::Error(e);
    return t;
}

namespace {

GameObject* InstantiateTemplate(const Template* original, Transform* parent, const Pose* pose) {
    if (!original) {
        Log::Error("Instantiate: the template is missing");
        return nullptr;
    }
    // The caller gets one object back and a pose moves one object, so a template with several top
    // objects has no single answer here.
    if (original->description.objects.size() != 1) {
        Log::Errorf("Cannot instantiate template {}: it holds {} objects side by side, which only a scene file "
                    "can place",
                    original->name, original->description.objects.size());
        return nullptr;
    }
    World& world = World::Current();
    SceneBuilder builder(original->description.file, world.Service<AssetDatabase>());
    builder.CreateObjects(original->description, TargetScene(world, parent), parent);
    // Renamed before Finish, so that field messages and the creation step see the final name. The
    // full template name is used: "levels/SchoolRun" gives "levels/SchoolRun(Clone)".
    if (!builder.Roots().empty()) builder.Roots().front()->SetName(original->name + "(Clone)");
    return Finish(builder, world, "template " + original->name, pose);
}

// An original described once, to be built any number of times.
struct CopySource {
    // Holds plain pointers to the original objects, so it must be used while they still exist.
    std::string what;
    SceneDescription description;
    std::vector<GameObject*> originals;
};

std::optional<CopySource> DescribeCopy(GameObject* original) {
    if (!original) {
        Log::Error("Instantiate: the original object is missing");
        return std::nullopt;
    }
    CopySource source;
    source.what = original->Path();
    // Stands where a file name would in messages, since a copy has no file.
    source.description.file = "copy of " + source.what;
    source.description.objects.push_back(Describe(original, source.originals));
    source.description.objects.front().name = original->Name() + "(Clone)";
    return source;
}

GameObject* BuildCopy(const CopySource& source, Transform* parent, const Pose* pose) {
    World& world = World::Current();
    CopyBuilder builder(source.description.file, world.Service<AssetDatabase>());
    // Set before Finish, whose field pass maps references through this list.
    builder.originals = source.originals;
    builder.CreateObjects(source.description, TargetScene(world, parent), parent);
    return Finish(builder, world, source.what, pose);
}

GameObject* InstantiateCopy(GameObject* original, Transform* parent, const Pose* pose) {
    const std::optional<CopySource> source = DescribeCopy(original);
    return source ? BuildCopy(*source, parent, pose) : nullptr;
}

}  // namespace

GameObject* Resources::Instantiate(const Template* original, Transform* parent) {
    return InstantiateTemplate(original, parent, nullptr);
}

GameObject* Resources::Instantiate(const Template* original, Vector3 position, Quaternion rotation,
                                   Transform* parent) {
    // Lives on the stack, which is enough because the pose is applied before the call returns.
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

// The original is described before the first copy is built, so copies placed under the original
// itself are not copied in turn. Each copy goes live before the next is built: if the third of
// five fails, the two live ones are returned.
std::vector<GameObject*> Resources::Instantiate(GameObject* original, Transform* parent, size_t count) {
    std::vector<GameObject*> copies;
    const std::optional<CopySource> source = DescribeCopy(original);
    if (!source) return copies;
    copies.reserve(count);
    while (copies.size() < count) {
        GameObject* copy = BuildCopy(*source, parent, nullptr);
        if (!copy) break;
        copies.push_back(copy);
    }
    return copies;
}

}  // namespace engine
