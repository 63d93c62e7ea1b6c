// Reads arbitrary bytes as a data asset of the repository's content (other assets at hand) and checks it
// as `fernwhist check` does, reading the files it names.
#include <cstdlib>

#include "engine/core/Asset.h"
#include "engine/core/World.h"
#include "engine/scene/AssetDatabase.h"
#include "fuzz/support/FuzzContent.h"
#include "game/RegisterGameTypes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::FuzzContent content;
    content.Write("assets/fuzz/Fuzz.yaml", data, size);
    game::RegisterAllTypes();
    engine::WorldOptions options;
    options.contentDir = content.Dir();
    engine::World world(options);
    engine::AssetDatabase& assets = world.Service<engine::AssetDatabase>();
    std::string error;
    const engine::Asset* asset = assets.Load("fuzz/Fuzz", error);
    if (!asset) {
        if (error.empty()) std::abort();
        return 0;
    }
    asset->Check(assets.AssetsDir());
    return 0;
}
