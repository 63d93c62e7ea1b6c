// The House frame at 1280 x 720 through the offscreen window on software OpenGL: the game's own scene
// with its rooms, the player and Mum, the HUD and the dialogue box, from the first level's indoor camera.
// The variants take one part away each (the sun's shadows, the characters, the HUD, the smoothing) or
// light per vertex, so the full frame's cost can be told apart; the figures depend on the driver's
// thread count (LP_NUM_THREADS for llvmpipe).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Display.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UILayer.h"
#include "game/RegisterGameTypes.h"

namespace {

// What a frame draws, as bits of the benchmark's argument.
enum Part { kPerPixel = 1, kShadows = 2, kSmoothing = 4, kCharacters = 8, kHud = 16, kAll = 31 };

double ProcessSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct House {
    std::unique_ptr<engine::World> world;
    bool ok = false;

    explicit House(int parts) {
        game::RegisterAllTypes();
        engine::WorldOptions options;
        options.contentDir = std::string(FW_SOURCE_DIR) + "/content";
        options.dataDir = (std::filesystem::temp_directory_path() / "fw-house-bench").string();
        std::filesystem::remove_all(options.dataDir);
        world = std::make_unique<engine::World>(options);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::WindowOptions window;
        window.offscreen = true;
        auto& display = world->Service<engine::Display>();
        std::string error;
        if (!display.Open(window, false, error)) return;
        engine::RenderSettings& settings = display.Settings();
        settings.perPixelLighting = parts & kPerPixel;
        settings.shadows = parts & kShadows;
        settings.antialiasing = parts & kSmoothing;
        if (!world->Service<engine::SceneManager>().LoadNow("House").empty()) return;
        world->RunFrames(300);  // the rooms load, the level starts and its intro plays out
        if (!(parts & kCharacters))
            for (const char* name : {"Player", "Mum"})
                if (engine::GameObject* o = engine::GameObject::Find(name)) o->SetActive(false);
        if (!(parts & kHud))
            for (engine::UILayer* layer : engine::FindObjectsOfType<engine::UILayer>())
                layer->gameObject()->SetActive(false);
        world->RunFrames(10);
        ok = true;
    }
};

void HouseFrame(benchmark::State& state) {
    House house(static_cast<int>(state.range(0)));
    if (!house.ok) {
        state.SkipWithError("the House scene or the offscreen window did not open");
        return;
    }
    const double cpuBefore = ProcessSeconds();
    for (auto _ : state) house.world->Frame();
    const double frames = static_cast<double>(state.iterations());
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    // Every thread's time (the driver's rasterisers included): what the frame costs a machine whatever
    // else it is running.
    state.counters["cpu_ms"] = (ProcessSeconds() - cpuBefore) * 1000 / frames;
}

// The whole frame; the rooms alone (base), then with the sun's shadows, the characters and the HUD
// added one by one; the whole frame lit per vertex, and without smoothing.
BENCHMARK(HouseFrame)
    ->Arg(kAll)
    ->Arg(kPerPixel | kSmoothing)
    ->Arg(kPerPixel | kSmoothing | kShadows)
    ->Arg(kPerPixel | kSmoothing | kShadows | kCharacters)
    ->Arg(kAll & ~kPerPixel)
    ->Arg(kAll & ~kSmoothing)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
