/*
 * Turns the value tree of a scene or template file into a SceneDescription. ReadSceneFile parses
 * the YAML, ParseSceneDescription walks the top map, and ParseObject recurses through children and
 * passes component lists to ParseComponents. Mistakes are added to the ReadContext and parsing
 * carries on, so one pass can report several of them. Component field values are carried along
 * unread. Even a failed read returns a description with scope 0, which later code indexes.
 */
#include "engine/scene/SceneDescription.h"

#include <fmt/format.h>

#include "engine/core/FieldCodec.h"
#include "engine/core/Layers.h"
#include "engine/core/Registry.h"
#include "engine/scene/Yaml.h"

namespace engine {
namespace {

ObjectDescription ParseObject(const Value& v, ReadContext& ctx, int depth);

// A null list, as left by a bare `components:` key, means no components. An entry with a missing,
// unknown or uncreatable type is reported and dropped, while the rest of the list is kept.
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
            // `type` and `enabled` belong to the description itself, so they must not end up among
            // the fields that are later applied to the component.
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

// Recurses with depth + 1 per level of children. Top objects start at 0, so depth 100 is still
// accepted and 101 is refused. After an error the caller still gets an object with default values
// and the right line.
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
    // Filled for every entry, because `template` may come after the keys that have to be recorded;
    // it is kept only if that key turns up.
    auto placement = std::make_shared<Placement>();
    const Value* overrides = nullptr;
    for (const auto& [key, value] : v.Entries()) {
        if (key == "name") ReadText(object.name, value, ctx);
        else if (key == "id") {
            std::string id;
            // Scope 0 is this file's own scope. If the file is placed as a template, Rescope
            // shifts the number.
            if (ReadText(id, value, ctx) && !id.empty()) object.ids.push_back({0, id, v.line});
        } else if (key == "tag") ReadText(object.tag, value, ctx);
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
        } else if (key == "template") {
            ReadText(placement->templateName, value, ctx);
            if (placement->templateName.empty()) ctx.Error(value, "template needs a template's name");
            continue;
        } else if (key == "overrides") {
            overrides = &value;
            continue;
        } else {
            ctx.Error(value, fmt::format("unknown object key \"{}\"", key));
            continue;
        }
        // Reached by header keys only, since `template`, `overrides` and unknown keys continue
        // above. An entry with template, name and position records name and position, so the
        // template's scale survives although object.scale holds a default.
        placement->keys.push_back(key);
    }
    // Tests for the key, not for a usable name: an entry with an empty template name must still
    // become a placement, which expansion drops, and not a plain object.
    if (v.Find("template")) {
        if (overrides && !overrides->IsNull()) {
            if (overrides->IsMap()) placement->overrides = *overrides;
            else ctx.Error(*overrides, "overrides must be a map of child path to {ComponentType: {field: value}}");
        }
        object.placement = std::move(placement);
    } else if (overrides) {
        ctx.Error(*overrides, "overrides belong to an entry that places a template (template: Name)");
    }
    return object;
}

}  // namespace

// For a component from scope 2 whose `speed` was overridden in scope 0, `speed` gives 0 and its
// other fields give 2.
int ComponentDescription::ScopeOf(std::string_view field) const {
    auto it = fieldScopes.find(field);
    return it == fieldScopes.end() ? scope : it->second;
}

std::string FormatProblem(const std::string& file, const ReadProblem& problem) {
    const std::string& in = problem.file.empty() ? file : problem.file;
    std::string text = problem.line > 0 ? fmt::format("{}:{}: {}", in, problem.line, problem.message)
                                        : fmt::format("{}: {}", in, problem.message);
    for (size_t i = 0; i < problem.placedAt.size(); ++i)
        text += fmt::format("{}{}", i == 0 ? " (placed at " : ", placed at ", problem.placedAt[i]);
    return problem.placedAt.empty() ? text : text + ")";
}

SceneDescription ParseSceneDescription(const Value& root, const std::string& file, const std::string& kind,
                                       ReadContext& ctx) {
    SceneDescription scene;
    scene.file = file;
    // Added before the first return, so that scopes[0] exists even when the root is not a map.
    scene.scopes.push_back({file, {}, -1, 0});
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
        // Pushed directly because there is no Value to take a line from. An error without a line
        // keeps its bare message.
        ctx.problems.push_back({yaml.errorLine, yaml.errorLine > 0 ? "malformed YAML: " + yaml.error : yaml.error});
        SceneDescription empty;
        empty.file = path;
        empty.scopes.push_back({path, {}, -1, 0});
        return empty;
    }
    return ParseSceneDescription(*yaml.value, path, kind, ctx);
}

}  // namespace engine
