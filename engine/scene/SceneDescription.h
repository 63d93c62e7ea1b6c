// The parsed form of a scene or template file: objects with their header values, components with
// their field maps still in Value form, and children. Parsing checks the file's structure; field
// values are checked when a builder applies them. Entries that place a template are kept as
// placements until ExpandPlacements (engine/scene/TemplatePlacement.h) replaces them by the template's
// objects; each file's values then keep the scope they were written in, so that references resolve
// among that file's ids and problems name that file.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ReadContext.h"
#include "engine/core/Value.h"
#include "engine/math/Vector3.h"

namespace engine {

class TypeInfo;

/// One file's part of a description: the scene or template file itself (scope 0) or a placed template.
struct Scope {
    std::string file;
    std::string templateName;  ///< empty for the outermost file
    int parent = -1;           ///< the scope of the entry that placed it
    int placedAt = 0;          ///< that entry's line in the parent's file
};

struct ComponentDescription {
    const TypeInfo* type = nullptr;
    bool enabled = true;
    Value fields = Value::Map();
    int line = 0;
    int scope = 0;  ///< where its fields were written
    /// Fields set by a placing entry's overrides, with the scope they were written in.
    std::map<std::string, int, std::less<>> fieldScopes;

    int ScopeOf(std::string_view field) const;
};

/// An id as one scope knows it; a placed template's root also has the placing entry's id in the
/// placing scope, through which that template's own ids are reached (`player/rig`).
struct IdBinding {
    int scope = 0;
    std::string id;
    int line = 0;
    int innerScope = -1;  ///< the placed template's scope, for the placing entry's id
};

/// An entry `template: Name` before expansion: what it sets on top of the template's objects.
struct Placement {
    std::string templateName;
    Value overrides = Value::Map();
    /// The header keys the entry sets (name, id, tag, layer, active, position, rotation, scale,
    /// components, children); the rest keep the template's values.
    std::vector<std::string> keys;
};

struct ObjectDescription {
    std::string name = "GameObject";
    std::vector<IdBinding> ids;  ///< scene-unique ids (per scope) that references use
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vector3 position;
    Vector3 rotation;  ///< Euler degrees
    Vector3 scale = Vector3::One();
    std::vector<ComponentDescription> components;
    std::vector<ObjectDescription> children;
    int line = 0;
    int scope = 0;  ///< the scope of the file that declares it, where `line` is
    std::shared_ptr<const Placement> placement;  ///< set until placements are expanded
};

struct SceneDescription {
    std::string name;
    std::string file;  ///< the file it was read from, for messages
    std::vector<ObjectDescription> objects;
    std::vector<Scope> scopes;  ///< scope 0 is `file`
};

/// Formats a problem as "file:line: message (placed at file:line)", in the problem's own file when it
/// names one.
std::string FormatProblem(const std::string& file, const ReadProblem& problem);

/// Parses a scene or template document. `kind` is "scene" or "template" (the expected name key).
SceneDescription ParseSceneDescription(const Value& root, const std::string& file, const std::string& kind,
                                       ReadContext& ctx);

/// Reads a file into a description; problems (YAML syntax included) go to ctx. Placements stay as
/// they are written (see ExpandPlacements).
SceneDescription ReadSceneFile(const std::string& path, const std::string& kind, ReadContext& ctx);

}  // namespace engine
