#include <cmath>
#include <cstdio>

#include "app/Commands.h"
#include "app/Session.h"
#include "engine/core/Assert.h"
#include "engine/scene/SceneManager.h"

namespace app {

// Headless play: the first scene of the build, run on the simulated clock with its log on the console.
int Play(const PlayArgs& args) {
    if (!args.headless) std::printf("No window in this build yet: playing headless.\n");
    SessionOptions options;
    options.contentDir = FindContentDir(args.contentDir);
    options.dataDir = args.dataDir;
    Session session(options);
    engine::World& world = session.World();
    engine::SceneManager& scenes = world.Service<engine::SceneManager>();
    if (!scenes.Build().errors.empty() || scenes.Build().scenes.empty()) {
        for (const std::string& e : scenes.Build().errors) std::fprintf(stderr, "%s\n", e.c_str());
        std::fprintf(stderr, "fernwhist play: the build list has no scenes\n");
        return 2;
    }
    if (auto errors = scenes.LoadNow(scenes.Build().scenes.front()); !errors.empty()) {
        for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        return 2;
    }
    try {
        const auto frames = static_cast<int64_t>(std::llround(args.seconds * world.Options().fps));
        for (int64_t i = 0; i < frames; ++i) world.Frame();
    } catch (const engine::InvariantError& e) {
        std::fprintf(stderr, "fernwhist: %s\n", e.what());
        return 1;
    }
    return 0;
}

}  // namespace app
