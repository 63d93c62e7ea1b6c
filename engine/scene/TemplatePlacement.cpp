/*
 * Replaces each entry that places a template by a copy of that template's objects. Expander walks
 * the tree children first; for each placement it appends the template's scopes to the description,
 * shifts the scope numbers in the copy to match, then applies the overrides and the entry's
 * header. Scope numbers index description.scopes, which only grows, so numbers handed out earlier
 * stay valid. Problems go to the ReadContext with the trail from PlacedAt, and expansion carries
 * on with the next entry or override.
 */
#include "engine/scene/TemplatePlacement.h"

#include <fmt/format.h>

#include "engine/core/FieldCodec.h"
#include "engine/core/Registry.h"

namespace engine {
namespace {

size_t CountObjects(const std::vector<ObjectDescription>& objects) {
    size_t count = objects.size();
    for (const ObjectDescription& o : objects) count += CountObjects(o.children);
    return count;
}

// A template numbers its scopes from 0, so its copy must be shifted to where they now stand: with
// 3 scopes already present, 0 becomes 3 and 1 becomes 4. Every stored scope number has to be
// covered, or references and messages would use another file. An innerScope of -1 means none and
// stays as it is.
void Rescope(ObjectDescription& object, int offset) {
    object.scope += offset;
    for (IdBinding& id : object.ids) {
        id.scope += offset;
        if (id.innerScope >= 0) id.innerScope += offset;
    }
    for (ComponentDescription& c : object.components) {
        c.scope += offset;
        for (auto& [field, scope] : c.fieldScopes) scope += offset;
    }
    for (ObjectDescription& child : object.children) Rescope(child, offset);
}

// Returns the first match when siblings share a name. The pointer goes into the children vector
// and lasts only until that vector changes.
ObjectDescription* FindChild(ObjectDescription& object, std::string_view name) {
    for (ObjectDescription& child : object.children)
        if (child.name == name) return &child;
    return nullptr;
}

class Expander {
public:
    Expander(SceneDescription& description, TemplateSource& templates, ReadContext& ctx)
        : d_(description), templates_(templates), ctx_(ctx), count_(CountObjects(description.objects)) {}

    // Builds a new list, because one entry may turn into no object, one or several; the order is
    // kept. Placed objects get no further pass here, so placements inside a template must be
    // expanded before FindTemplate returns it.
    void ExpandList(std::vector<ObjectDescription>& list) {
        std::vector<ObjectDescription> expanded;
        expanded.reserve(list.size());
        for (ObjectDescription& object : list) {
            // Done before Place, so the extra children that ApplyHeader moves under the template's
            // root are already expanded.
            ExpandList(object.children);
            if (!object.placement) {
                expanded.push_back(std::move(object));
                continue;
            }
            for (ObjectDescription& placed : Place(object)) expanded.push_back(std::move(placed));
        }
        list = std::move(expanded);
    }

private:
    // The file stays empty for scope 0, where FormatProblem fills in the description's own file.
    void Report(int scope, int line, const std::string& message) {
        ctx_.problems.push_back(
            {line, message, scope == 0 ? std::string() : d_.scopes[scope].file, PlacedAt(d_.scopes, scope)});
    }

    std::string At(const ObjectDescription& object) const {
        return fmt::format("{}:{}", d_.scopes[object.scope].file, object.line);
    }

    // Returns the objects that take the entry's place, or an empty list if it cannot be placed.
    std::vector<ObjectDescription> Place(ObjectDescription& entry) {
        const Placement& placement = *entry.placement;
        if (placement.templateName.empty()) return {};  // reported by the parser
        std::vector<ReadProblem> problems;
        const SceneDescription* original = templates_.FindTemplate(placement.templateName, problems);
        if (!original) {
            // A problem without a file is pinned to the entry. One that names a file keeps its own
            // place, and its trail is extended by this entry and then by the entries around it,
            // innermost first.
            for (ReadProblem& p : problems) {
                if (p.file.empty()) {
                    Report(entry.scope, entry.line, p.message);
                } else {
                    p.placedAt.push_back(fmt::format("{}:{}", d_.scopes[entry.scope].file, entry.line));
                    for (std::string& outer : PlacedAt(d_.scopes, entry.scope)) p.placedAt.push_back(std::move(outer));
                    ctx_.problems.push_back(std::move(p));
                }
            }
            return {};
        }
        const size_t placedCount = CountObjects(original->objects);
        // Checked before anything is added, so a refused template leaves neither scopes nor count
        // behind.
        if (count_ + placedCount > kMaxPlacedObjects) {
            Report(entry.scope, entry.line,
                   fmt::format("placing template {} would make more than {} objects", placement.templateName,
                               kMaxPlacedObjects));
            return {};
        }
        count_ += placedCount;

        // The index that the template's scope 0 is about to get, so it must be taken before the
        // loop appends.
        const int offset = static_cast<int>(d_.scopes.size());
        for (Scope scope : original->scopes) {
            // The template's outermost scope is hooked to the entry that places it; scopes nested
            // inside it are only shifted. With offset 3, a parent of -1 becomes entry.scope and a
            // parent of 0 becomes 3.
            if (scope.parent < 0) {
                scope.parent = entry.scope;
                scope.placedAt = entry.line;
                scope.templateName = placement.templateName;
            } else {
                scope.parent += offset;
            }
            d_.scopes.push_back(std::move(scope));
        }
        std::vector<ObjectDescription> placed = original->objects;
        for (ObjectDescription& object : placed) Rescope(object, offset);

        // Must come before the header: components added by the entry could be of the same type as
        // one being overridden, and the override would then find two matches.
        ApplyOverrides(entry, placed);
        if (placed.size() == 1) {
            ApplyHeader(entry, placed.front(), offset);
        } else {
            // With several roots there is no single object to take a name or a position, so each
            // header key is reported; the objects are placed all the same.
            for (const std::string& key : placement.keys)
                Report(entry.scope, entry.line,
                       fmt::format("template {} holds {} objects side by side ({}); its entry takes only "
                                   "overrides, not \"{}\"",
                                   placement.templateName, placed.size(), d_.scopes[offset].file, key));
        }
        return placed;
    }

    // Unset header values keep the template's; extra components and children come after its own.
    void ApplyHeader(ObjectDescription& entry, ObjectDescription& root, int innerScope) {
        for (const std::string& key : entry.placement->keys) {
            if (key == "name") root.name = entry.name;
            else if (key == "tag") root.tag = entry.tag;
            else if (key == "layer") root.layer = entry.layer;
            else if (key == "active") root.active = entry.active;
            else if (key == "position") root.position = entry.position;
            else if (key == "rotation") root.rotation = entry.rotation;
            else if (key == "scale") root.scale = entry.scale;
            else if (key == "components") {
                // Components and children written in the entry keep the entry's scope; only the
                // template's copy was shifted.
                for (ComponentDescription& c : entry.components) root.components.push_back(std::move(c));
            } else if (key == "children") {
                for (ObjectDescription& c : entry.children) root.children.push_back(std::move(c));
            } else if (key == "id") {
                // Added beside the template's own id, which stays. With entry id `player` in scope
                // 0 and innerScope 3, `player/rig` leads to the id `rig` of scope 3.
                for (IdBinding id : entry.ids) {
                    id.innerScope = innerScope;
                    root.ids.push_back(std::move(id));
                }
            }
        }
    }

    // "." is the template's root; otherwise names from the root down (from one of the roots for a
    // template of several objects).
    ObjectDescription* FindPath(std::vector<ObjectDescription>& placed, std::string_view path) {
        if (path == ".") return placed.size() == 1 ? &placed.front() : nullptr;
        ObjectDescription* at = nullptr;
        size_t start = 0;
        // With several roots the first name picks the root: "B/Arm/Hand" selects B and continues
        // at index 2 with "Arm", then at 6 with "Hand". With one root its name is not part of the
        // path.
        if (placed.size() != 1) {
            const size_t slash = path.find('/');
            const std::string_view first = path.substr(0, slash);
            for (ObjectDescription& root : placed)
                if (root.name == first) at = &root;
            if (!at) return nullptr;
            if (slash == std::string_view::npos) return at;
            start = slash + 1;
        } else {
            at = &placed.front();
        }
        // The <= lets a trailing slash through as an empty name, which matches nothing; "Arm/" is
        // thus rejected and not taken for "Arm".
        while (at && start <= path.size()) {
            const size_t slash = path.find('/', start);
            const std::string_view name = path.substr(start, slash == std::string_view::npos ? slash : slash - start);
            at = name.empty() ? nullptr : FindChild(*at, name);
            if (slash == std::string_view::npos) break;
            start = slash + 1;
        }
        return at;
    }

    void ApplyOverrides(const ObjectDescription& entry, std::vector<ObjectDescription>& placed) {
        const Placement& placement = *entry.placement;
        const std::string& name = placement.templateName;
        // Each path stands alone: one that fails is reported at its own line and the others still
        // apply. Overrides add no objects, so the target pointers stay valid meanwhile.
        for (const auto& [path, byType] : placement.overrides.Entries()) {
            ObjectDescription* target = FindPath(placed, path);
            if (!target) {
                Report(entry.scope, byType.line,
                       fmt::format("override \"{}\": template {} ({}) has no object \"{}\"", path, name,
                                   At(placed.front()), path));
                continue;
            }
            if (!byType.IsMap()) {
                Report(entry.scope, byType.line,
                       fmt::format("override \"{}\": expected {{ComponentType: {{field: value}}}}", path));
                continue;
            }
            for (const auto& [typeName, fields] : byType.Entries())
                OverrideComponent(entry, name, path, *target, typeName, fields);
        }
    }

    // Changes the one component of the target that matches typeName. Field values are checked here
    // but stay in Value form until the builder applies them.
    void OverrideComponent(const ObjectDescription& entry, const std::string& templateName, const std::string& path,
                           ObjectDescription& target, const std::string& typeName, const Value& fields) {
        const std::string what = fmt::format("override \"{}\": {}", path, typeName);
        const TypeInfo* type = Registry::Global().Find(typeName);
        if (!type || type->Kind() != TypeKind::Component) {
            Report(entry.scope, fields.line, fmt::format("{}: unknown component type \"{}\"", what, typeName));
            return;
        }
        // IsA accepts derived types too, so a base type's name reaches a derived component. If two
        // components fit, the override is refused.
        std::vector<ComponentDescription*> matches;
        for (ComponentDescription& c : target.components)
            if (c.type && c.type->IsA(type)) matches.push_back(&c);
        if (matches.size() != 1) {
            Report(entry.scope, fields.line,
                   matches.empty()
                       ? fmt::format("{}: {} in template {} ({}) has no {} component", what, target.name,
                                     templateName, At(target), typeName)
                       : fmt::format("{}: {} in template {} ({}) has {} {} components; an override cannot "
                                     "choose between them",
                                     what, target.name, templateName, At(target), matches.size(), typeName));
            return;
        }
        if (!fields.IsMap()) {
            Report(entry.scope, fields.line, fmt::format("{}: expected a map of fields", what));
            return;
        }
        ComponentDescription& component = *matches.front();
        // Problems raised by ReadBool and SettableField below take their place from these three
        // members: the override was written in the entry's file, not in the template's.
        ctx_.where = fmt::format("override \"{}\" (template {}, {}:{})", path, templateName,
                                 d_.scopes[component.scope].file, component.line);
        ctx_.file = entry.scope == 0 ? std::string() : d_.scopes[entry.scope].file;
        ctx_.placedAt = PlacedAt(d_.scopes, entry.scope);
        for (const auto& [field, value] : fields.Entries()) {
            if (field == "enabled") {
                ReadBool(component.enabled, value, ctx_);
            } else if (component.type->SettableField(field, value, ctx_).second) {
                component.fields.Set(field, value);
                // Remembers that this value was written in the entry's file, so its references
                // resolve among that file's ids while the untouched fields keep the template's
                // scope.
                component.fieldScopes[field] = entry.scope;
            }
        }
        // The context is shared, so without clearing it later problems would be reported at this
        // override.
        ctx_.where.clear();
        ctx_.file.clear();
        ctx_.placedAt.clear();
    }

    SceneDescription& d_;
    TemplateSource& templates_;
    ReadContext& ctx_;
    // Starts with the objects as written and grows with each placement. A replaced entry stays
    // counted, so an entry placing 4 objects adds up to 5, and the limit is met slightly early.
    size_t count_;
};

}  // namespace

std::vector<std::string> PlacedAt(const std::vector<Scope>& scopes, int scope) {
    std::vector<std::string> trail;
    for (int s = scope; s > 0 && s < static_cast<int>(scopes.size()) && scopes[s].parent >= 0; s = scopes[s].parent)
        trail.push_back(fmt::format("{}:{}", scopes[static_cast<size_t>(scopes[s].parent)].file, scopes[s].placedAt));
    return trail;
}

void ExpandPlacements(SceneDescription& description, TemplateSource& templates, ReadContext& ctx) {
    // Scope 0 has to exist before any placement, since entries refer to it as their own scope and
    // parent.
    if (description.scopes.empty()) description.scopes.push_back({description.file, {}, -1, 0});
    Expander(description, templates, ctx).ExpandList(description.objects);
}

}  // namespace engine
