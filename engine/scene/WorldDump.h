// The final state of a run as JSON: preferences, every loaded scene's object tree with each
// component's registered fields, the log, and what the run played, requested and opened.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Value.h"

namespace engine {

class Object;
class World;

/// "HUD/Canvas/Next" for an object, "Player#AnimationController" for a component, "asset:path" for an
/// asset; empty for nothing.
std::string ReferencePath(const Object* object);
nlohmann::ordered_json ValueToJson(const Value& value);
nlohmann::ordered_json DumpWorld(World& world, const std::vector<LogLine>& log);

}  // namespace engine
