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

/// Larger files are refused unread: scene files are tens of KiB.
constexpr size_t kMaxYamlFileBytes = size_t{16} << 20;

YamlResult ParseYaml(const std::string& text);
/// Reads and parses a file; a missing or unreadable file, or one that is not a regular file or is larger
/// than kMaxYamlFileBytes, is an error too.
YamlResult ParseYamlFile(const std::string& path);
std::string EmitYaml(const Value& value);

}  // namespace engine
