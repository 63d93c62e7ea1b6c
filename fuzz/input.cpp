// Reads arbitrary bytes as an input script and plays its first frames in an empty world: whatever loads
// must run, and whatever does not must say why.
#include <cstdlib>

#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/scene/Yaml.h"
#include "engine/ui/UiInputActions.h"
#include "game/RegisterGameTypes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::YamlResult yaml = engine::ParseYaml(std::string(reinterpret_cast<const char*>(data), size));
    if (!yaml.value) return 0;
    game::RegisterAllTypes();
    engine::World world{engine::WorldOptions{}};
    engine::RegisterUiInputActions(world);
    engine::InputScript& script = world.Service<engine::InputScript>();
    if (!script.LoadValue(*yaml.value, "fuzz.yaml").empty()) return 0;
    world.RunFrames(3);
    return 0;
}
