// The parsed form of a scene or template file: objects with their header values, components with
// their field maps still in Value form, and children. Parsing checks the file's structure; field
// values are checked when a builder applies them.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ReadContext.h"
#include "engine/core/Value.h"
#include "engine/math/Vector3.h"

namespace engine {

class TypeInfo;

struct ComponentDescription {
    const TypeInfo* type = nullptr;
    bool enabled = true;
    Value fields = Value::Map();
    int line = 0;
};

struct ObjectDescription {
    std::string name = "GameObject";
    std::string id;  ///< scene-unique id that references use, or empty
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vector3 position;
    Vector3 rotation;  ///< Euler degrees
    Vector3 scale = Vector3::One();
    std::vector<ComponentDescription> components;
    std::vector<ObjectDescription> children;
    int line = 0;
};

struct SceneDescription {
    std::string name;
    std::string file;  ///< the file it was read from, for messages
    std::vector<ObjectDescription> objects;
};

/// Formats a problem as "file:line: message".
std::string FormatProblem(const std::string& file, const ReadProblem& problem);

/// Parses a scene or template document. `kind` is "scene" or "template" (the expected name key).
SceneDescription ParseSceneDescription(const Value& root, const std::string& file, const std::string& kind,
                                       ReadContext& ctx);

/// Reads a file into a description; problems (YAML syntax included) go to ctx.
SceneDescription ReadSceneFile(const std::string& path, const std::string& kind, ReadContext& ctx);

}  // namespace engine
