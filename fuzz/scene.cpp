// Reads arbitrary bytes as a scene file of the repository's content (its templates and assets at hand)
// and plays a few frames of it: whatever loads must run, and whatever does not must say why.
#include <cstdlib>

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "fuzz/support/FuzzContent.h"
#include "game/RegisterGameTypes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::FuzzContent content;
    const std::string scene = content.Write("Fuzz.yaml", data, size);
    game::RegisterAllTypes();
    engine::WorldOptions options;
    options.contentDir = content.Dir();
    engine::World world(options);
    if (!world.Service<engine::SceneManager>().LoadNow(scene).empty()) return 0;
    world.RunFrames(5);
    return 0;
}
