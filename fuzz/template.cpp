// Reads arbitrary bytes as a template of the repository's content, checks it as `fernwhist check` does,
// then places it in a scene and plays a few frames.
#include <cstdlib>

#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "fuzz/support/FuzzContent.h"
#include "game/RegisterGameTypes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::FuzzContent content;
    static const std::string placing = [] {
        const std::string text = "scene: Placing\nobjects:\n  - template: Fuzz\n";
        return content.Write("Placing.yaml", reinterpret_cast<const uint8_t*>(text.data()), text.size());
    }();
    content.Write("resources/Fuzz.yaml", data, size);
    game::RegisterAllTypes();
    engine::WorldOptions options;
    options.contentDir = content.Dir();
    engine::World world(options);
    if (!world.Service<engine::Resources>().Check("Fuzz").empty()) return 0;
    if (!world.Service<engine::SceneManager>().LoadNow(placing).empty()) std::abort();  // it checked clean
    world.RunFrames(5);
    return 0;
}
