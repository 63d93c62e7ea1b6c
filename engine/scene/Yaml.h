// YAML text to and from the neutral Value form, keeping source lines for error messages.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Value.h"

namespace engine {

struct YamlResult {
    std::optional<Value> value;
    std::string error;  ///< why the text is not valid YAML (at errorLine)
    int errorLine = 0;
};

YamlResult ParseYaml(const std::string& text);
/// Reads and parses a file; a missing or unreadable file is an error too.
YamlResult ParseYamlFile(const std::string& path);
std::string EmitYaml(const Value& value);

}  // namespace engine
