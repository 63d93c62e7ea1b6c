/*
 * Refuses references by default: both resolvers record a problem and return nullptr, so a reader
 * that supports them overrides them.
 */
#include "engine/core/ReadContext.h"

#include <fmt/format.h>

namespace engine {

GameObject* ReadContext::ResolveObject(const Value& at, std::string_view path) {
    Error(at, fmt::format("object references are not allowed here ({})", path));
    return nullptr;
}

Asset* ReadContext::ResolveAsset(const Value& at, std::string_view path) {
    Error(at, fmt::format("asset references are not allowed here ({})", path));
    return nullptr;
}

void ReadContext::Error(const Value& at, std::string_view message) {
    // file and placedAt are copied, so the problem keeps its origin when the reader moves on.
    problems.push_back(
        {at.line, where.empty() ? std::string(message) : fmt::format("{}: {}", where, message), file, placedAt});
}

}  // namespace engine
