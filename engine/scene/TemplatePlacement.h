// Templates placed in scene files (and in other templates): an object entry `template: Name` is replaced
// by the template's objects, with the entry's header values, overrides (child path, component type,
// field), extra components and extra children on top. The template's values keep the scope they were
// written in, so its references resolve among its own ids in every copy, while the entry's values
// resolve among the placing file's ids.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/SceneDescription.h"

namespace engine {

class TemplateSource {
public:
    virtual ~TemplateSource() = default;
    /// The template's description with its own placements expanded, or nullptr with `problems` filled:
    /// problems naming a file are inside the template's files, the others are about the placement itself.
    virtual const SceneDescription* FindTemplate(std::string_view name, std::vector<ReadProblem>& problems) = 0;
};

/// A placement may not grow a description beyond this many objects.
constexpr size_t kMaxPlacedObjects = 100000;

/// Replaces every placement in `description` by the objects it places; problems go to ctx.
void ExpandPlacements(SceneDescription& description, TemplateSource& templates, ReadContext& ctx);

/// Where the template of `scope` was placed ("scenes/House.yaml:12"), then every enclosing placement;
/// empty for the outermost file.
std::vector<std::string> PlacedAt(const std::vector<Scope>& scopes, int scope);

}  // namespace engine
