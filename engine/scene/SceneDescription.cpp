#include "engine/scene/SceneDescription.h"

#include <fmt/format.h>

#include "engine/core/FieldCodec.h"
#include "engine/core/Layers.h"
#include "engine/core/Registry.h"
#include "engine/scene/Yaml.h"

namespace engine {
namespace {

ObjectDescription ParseObject(const Value& v, ReadContext& ctx, int depth);

void ParseComponents(const Value& list, ObjectDescription& object, ReadContext& ctx) {
    if (list.IsNull()) return;
    if (!list.IsList()) {
        ctx.Error(list, "components must be a list");
        return;
    }
    for (const Value& item : list.Items()) {
        const Value* type = item.IsMap() ? item.Find("type") : nullptr;
        if (!type) {
            ctx.Error(item, "a component needs a type");
            continue;
        }
        ComponentDescription component;
        component.line = item.line;
        component.type = Registry::Global().Find(type->Text());
        if (!component.type || component.type->Kind() != TypeKind::Component) {
            ctx.Error(*type, fmt::format("unknown component type \"{}\"", type->Text()));
            continue;
        }
        if (!component.type->CanCreate()) {
            ctx.Error(*type, fmt::format("{} cannot be added in a scene file", type->Text()));
            continue;
        }
        for (const auto& [key, value] : item.Entries()) {
            if (key == "type") continue;
            if (key == "enabled") {
                ReadBool(component.enabled, value, ctx);
                continue;
            }
            component.fields.Set(key, value);
        }
        object.components.push_back(std::move(component));
    }
}

void ReadVector(Vector3& out, const Value& v, ReadContext& ctx) { FieldCodec<Vector3>::Read(out, v, ctx); }

ObjectDescription ParseObject(const Value& v, ReadContext& ctx, int depth) {
    ObjectDescription object;
    object.line = v.line;
    if (!v.IsMap()) {
        ctx.Error(v, "an object must be a map with at least a name");
        return object;
    }
    if (depth > 100) {
        ctx.Error(v, "objects are nested too deeply");
        return object;
    }
    for (const auto& [key, value] : v.Entries()) {
        if (key == "name") ReadText(object.name, value, ctx);
        else if (key == "id") ReadText(object.id, value, ctx);
        else if (key == "tag") ReadText(object.tag, value, ctx);
        else if (key == "layer") ReadLayer(object.layer, value, ctx);
        else if (key == "active") ReadBool(object.active, value, ctx);
        else if (key == "position") ReadVector(object.position, value, ctx);
        else if (key == "rotation") ReadVector(object.rotation, value, ctx);
        else if (key == "scale") ReadVector(object.scale, value, ctx);
        else if (key == "components") ParseComponents(value, object, ctx);
        else if (key == "children") {
            if (!value.IsList()) {
                ctx.Error(value, "children must be a list");
                continue;
            }
            for (const Value& child : value.Items()) object.children.push_back(ParseObject(child, ctx, depth + 1));
        } else {
            ctx.Error(value, fmt::format("unknown object key \"{}\"", key));
        }
    }
    return object;
}

}  // namespace

std::string FormatProblem(const std::string& file, const ReadProblem& problem) {
    return problem.line > 0 ? fmt::format("{}:{}: {}", file, problem.line, problem.message)
                            : fmt::format("{}: {}", file, problem.message);
}

SceneDescription ParseSceneDescription(const Value& root, const std::string& file, const std::string& kind,
                                       ReadContext& ctx) {
    SceneDescription scene;
    scene.file = file;
    if (!root.IsMap()) {
        ctx.Error(root, fmt::format("a {} file must be a map with \"{}\" and \"objects\"", kind, kind));
        return scene;
    }
    for (const auto& [key, value] : root.Entries()) {
        if (key == kind) {
            ReadText(scene.name, value, ctx);
        } else if (key == "objects") {
            if (value.IsNull()) continue;
            if (!value.IsList()) {
                ctx.Error(value, "objects must be a list");
                continue;
            }
            for (const Value& object : value.Items()) scene.objects.push_back(ParseObject(object, ctx, 0));
        } else {
            ctx.Error(value, fmt::format("unknown key \"{}\" (expected \"{}\" and \"objects\")", key, kind));
        }
    }
    return scene;
}

SceneDescription ReadSceneFile(const std::string& path, const std::string& kind, ReadContext& ctx) {
    YamlResult yaml = ParseYamlFile(path);
    if (!yaml.value) {
        ctx.problems.push_back({yaml.errorLine, yaml.errorLine > 0 ? "malformed YAML: " + yaml.error : yaml.error});
        SceneDescription empty;
        empty.file = path;
        return empty;
    }
    return ParseSceneDescription(*yaml.value, path, kind, ctx);
}

}  // namespace engine
