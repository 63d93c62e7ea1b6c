#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <fstream>

#include "app/Commands.h"
#include "app/Session.h"
#include "engine/core/Assert.h"
#include "engine/input/InputScript.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/WorldDump.h"

namespace app {
namespace {

void PrintErrors(const std::vector<std::string>& errors) {
    for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
}

}  // namespace

int Run(const RunArgs& args) {
    SessionOptions options;
    options.contentDir = FindContentDir(args.contentDir);
    options.dataDir = args.dataDir;
    options.fps = args.fps;
    options.seed = args.seed;
    options.logFile = args.log;
    Session session(options);
    engine::World& world = session.World();

    if (auto bad = session.ApplyPrefs(args.prefs); !bad.empty()) {
        PrintErrors(bad);
        return 2;
    }
    if (!args.input.empty()) {
        if (auto errors = world.Service<engine::InputScript>().Load(args.input); !errors.empty()) {
            PrintErrors(errors);
            return 2;
        }
    }
    int exitCode = 0;
    try {
        if (auto errors = world.Service<engine::SceneManager>().LoadNow(args.scene); !errors.empty()) {
            PrintErrors(errors);
            std::fprintf(stderr, "%zu error(s); the scene was not started\n", errors.size());
            return 2;
        }
        const int64_t frames = args.frames ? *args.frames
                                           : static_cast<int64_t>(std::llround(args.seconds.value_or(10.0) * args.fps));
        for (int64_t i = 0; i < frames; ++i) world.Frame();
    } catch (const engine::InvariantError& e) {
        std::fprintf(stderr, "fernwhist: %s\n", e.what());
        exitCode = 1;
    }
    if (auto* script = world.FindService<engine::InputScript>()) {
        auto problems = script->Problems();
        PrintErrors(problems);
        if (!problems.empty()) exitCode = 1;
    }
    if (!args.dump.empty()) {
        std::ofstream out(args.dump);
        // Text of the run (keys, names, log lines) that is not UTF-8 is written with replacement marks.
        const auto replace = nlohmann::json::error_handler_t::replace;
        out << engine::DumpWorld(world, session.Log()).dump(2, ' ', false, replace) << "\n";
        if (!out) {
            std::fprintf(stderr, "fernwhist: cannot write %s\n", args.dump.c_str());
            exitCode = 1;
        }
    }
    return exitCode;
}

}  // namespace app
