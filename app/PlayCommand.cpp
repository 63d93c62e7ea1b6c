#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "app/Commands.h"
#include "app/Session.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Assert.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Display.h"
#include "engine/render/FrameLoop.h"
#include "engine/render/MixerAudioBackend.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Walkthrough.h"
#include "game/frontend/PrefKeys.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// A walkthrough gets this long to run its steps, then this long for the last step's effects to show.
constexpr double kWalkthroughSeconds = 600;
constexpr double kSettleSeconds = 8;

void PrintEvent(const Lume::MissionEvent& e) {
    if (e.kind == "task") {
        std::printf("  [%9.3f]     task: %s\n", e.time, e.name.c_str());
        return;
    }
    std::printf("  [%9.3f] level %d %s: %s (cash $%d)\n", e.time, e.level, e.kind.c_str(), e.name.c_str(),
                e.cash);
}

// The problems of the last scene that failed to load, which leave the game without that scene.
int PrintLoadErrors(engine::World& world, const char* indent) {
    const std::vector<std::string>& errors = world.Service<engine::SceneManager>().LoadErrors();
    for (const std::string& e : errors) std::printf("%sscene error: %s\n", indent, e.c_str());
    return static_cast<int>(errors.size());
}

// One walkthrough from a first start in its scene, in a data folder of its own below the chosen one
// (which keeps the player's own progress out of it); true when every step ran.
bool PlayWalkthrough(const Lume::WalkthroughFile& script, const PlayArgs& args, const fs::path& dataRoot) {
    const std::string name = fs::path(script.path).stem().string();
    const fs::path dataDir = dataRoot / "walkthroughs" / name;
    std::error_code ec;
    fs::remove_all(dataDir, ec);
    SessionOptions options;
    options.contentDir = FindContentDir(args.contentDir);
    options.dataDir = dataDir.string();
    options.console = false;
    options.settings = args.settings;
    Session session(options);
    if (script.scene.empty()) std::printf("Walkthrough %s\n", name.c_str());
    else std::printf("Walkthrough %s (in %s)\n", name.c_str(), script.scene.c_str());
    Lume::Walkthrough walkthrough(session.World());
    std::vector<std::string> problems = walkthrough.Begin(script.path, script.scene);
    if (problems.empty()) {
        walkthrough.RunToEnd(kWalkthroughSeconds, kSettleSeconds);
        problems = walkthrough.Problems();
    }
    for (const Lume::MissionEvent& e : walkthrough.Flow()) PrintEvent(e);
    for (const std::string& p : problems) std::printf("  problem: %s\n", p.c_str());
    const bool loaded = PrintLoadErrors(session.World(), "  ") == 0;
    std::printf("  end at %.1f s: level %d, unlocked %d, cash $%d\n", session.World().GetClock().gameTime,
                engine::Prefs::GetInt(PrefKeys::Activity), engine::Prefs::GetInt(PrefKeys::UnlockLevel),
                engine::Prefs::GetInt(PrefKeys::Cash));
    return problems.empty() && loaded;
}

// Loads the scene to start in (the chosen one, else the build's first) and names it in `first`; an exit
// code other than 0 when it cannot. A scene that is there but broken leaves its errors in LoadErrors.
int LoadStartScene(engine::World& world, const std::string& chosen, std::string& first) {
    engine::SceneManager& scenes = world.Service<engine::SceneManager>();
    const std::vector<std::string>& build = scenes.Build().scenes;
    if (!scenes.Build().errors.empty() || build.empty()) {
        for (const std::string& e : scenes.Build().errors) std::fprintf(stderr, "%s\n", e.c_str());
        std::fprintf(stderr, "fernwhist play: the build list has no scenes\n");
        return 2;
    }
    if (!chosen.empty() && std::find(build.begin(), build.end(), chosen) == build.end()) {
        std::fprintf(stderr, "fernwhist play: --scene %s is not in the build list (content/build.yaml)\n",
                     chosen.c_str());
        return 2;
    }
    first = chosen.empty() ? build.front() : chosen;
    if (auto errors = scenes.LoadNow(first); !errors.empty()) {
        for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        return 2;
    }
    return 0;
}

SessionOptions PlayerSession(const PlayArgs& args) {
    SessionOptions options;
    options.contentDir = FindContentDir(args.contentDir);
    options.dataDir = args.dataDir;
    options.settings = args.settings;
    return options;
}

// Exit code 2 after printing them when the setting overrides were refused.
int CheckSettings(const Session& session) {
    for (const std::string& p : session.SettingProblems()) std::fprintf(stderr, "%s\n", p.c_str());
    return session.SettingProblems().empty() ? 0 : 2;
}

// Without walkthroughs: the start scene for the given seconds, its log on the console.
int PlayStartScene(const PlayArgs& args) {
    Session session(PlayerSession(args));
    if (const int code = CheckSettings(session); code != 0) return code;
    engine::World& world = session.World();
    std::string first;
    if (const int code = LoadStartScene(world, args.scene, first); code != 0) return code;
    std::printf("Playing %s headless for %.0f s\n", first.c_str(), args.seconds);
    const auto frames = static_cast<int64_t>(std::llround(args.seconds * world.Options().fps));
    for (int64_t i = 0; i < frames; ++i) world.Frame();
    std::printf("Played %lld frames; data in %s\n", static_cast<long long>(frames),
                world.Options().dataDir.c_str());
    return PrintLoadErrors(world, "") == 0 ? 0 : 2;
}

// In a window, with sound where a sound device opens: the game from its first scene until the window
// is closed.
int PlayWindowed(const PlayArgs& args) {
    Session session(PlayerSession(args));
    if (const int code = CheckSettings(session); code != 0) return code;
    engine::World& world = session.World();
    auto& display = world.Service<engine::Display>();
    std::string error;
    if (!display.Open(engine::WindowOptions{}, true, error)) {
        std::fprintf(stderr, "fernwhist play: cannot open the window: %s\n", error.c_str());
        return 1;
    }
    if (auto sound = engine::MixerAudioBackend::Open(error))
        world.Service<engine::AudioSystem>().SetBackend(std::move(sound));
    else
        std::fprintf(stderr, "fernwhist play: no sound (%s)\n", error.c_str());
    // A broken start scene is shown in the window (its errors over an empty view) as well as printed.
    std::string first;
    const int code = LoadStartScene(world, args.scene, first);
    if (code != 0 && world.Service<engine::SceneManager>().LoadErrors().empty()) return code;
    engine::RunWindowedFrames(world, display);
    return code;
}

}  // namespace

// In a window where there is a display; headless play otherwise: the content's walkthroughs one after
// another, each printing its mission flow.
int Play(const PlayArgs& args) {
    if (!args.headless) {
        if (engine::Window::DisplayAvailable()) {
            try {
                return PlayWindowed(args);
            } catch (const engine::InvariantError& e) {
                std::fprintf(stderr, "fernwhist: %s\n", e.what());
                return 1;
            }
        }
        std::printf("No display (DISPLAY and WAYLAND_DISPLAY unset or unusable): playing headless.\n");
    }
    try {
        if (!args.settings.empty()) {
            // Each walkthrough has a session of its own; refused settings are reported once, up front.
            SessionOptions options = PlayerSession(args);
            options.console = false;
            if (const int code = CheckSettings(Session(options)); code != 0) return code;
        }
        const std::vector<Lume::WalkthroughFile> scripts =
            Lume::ListWalkthroughs(FindContentDir(args.contentDir));
        if (scripts.empty() || !args.scene.empty()) return PlayStartScene(args);
        const fs::path dataRoot = engine::ResolveDataDir(args.dataDir);
        int failed = 0;
        for (const Lume::WalkthroughFile& script : scripts)
            if (!PlayWalkthrough(script, args, dataRoot)) ++failed;
        std::printf("%zu walkthroughs played, %d with problems\n", scripts.size(), failed);
        return failed == 0 ? 0 : 1;
    } catch (const engine::InvariantError& e) {
        std::fprintf(stderr, "fernwhist: %s\n", e.what());
        return 1;
    }
}

}  // namespace app
