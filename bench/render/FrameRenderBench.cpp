// A level-sized demo scene at 1280 x 720: a room of 150 solids (boxes, spheres, capsules, cylinders, a
// ramp) under a sun, a guidance line, a particle effect and a HUD of images and text, stepped headless
// (the game logic alone) and drawn through the offscreen window with software OpenGL (logic plus
// rendering). The difference is the renderer's share of the frame; the variants without the solids or
// the HUD show where the drawing time goes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/render/Display.h"
#include "engine/scene/SceneManager.h"
#include "game/RegisterGameTypes.h"

namespace {

const char* const kShapes[] = {"Box", "Sphere", "Capsule", "Cylinder", "Box", "Ramp"};

std::string DemoScene(int props, bool hud) {
    std::string yaml = R"(scene: Demo
objects:
  - name: Camera
    tag: MainCamera
    position: [0, 6, -14]
    rotation: [20, 0, 0]
    components: [{type: Camera}]
  - name: Sun
    rotation: [50, 30, 0]
    components: [{type: Light, lightType: Directional}]
  - name: Floor
    components: [{type: MeshRenderer, shape: Box, size: [30, 0.2, 30]}]
  - name: Path
    components:
      - type: LineRenderer
        positions: [[-5, 0.2, -5], [0, 0.2, 0], [5, 0.2, 3], [8, 0.2, 8]]
        startWidth: 0.4
        endWidth: 0.4
  - name: Sparkles
    position: [0, 1, 0]
    components: [{type: ParticleEffect, rateOverTime: 60, maxParticles: 200}]
)";
    for (int i = 0; i < props; ++i) {
        const int x = i % 15 - 7, z = i / 15 - 5;
        yaml += "  - name: Prop" + std::to_string(i) + "\n    position: [" + std::to_string(x * 1.8) +
                ", 0.6, " + std::to_string(z * 1.8) +
                "]\n    components: [{type: MeshRenderer, shape: " + kShapes[i % 6] +
                ", size: [1, 1.2, 1]}]\n";
    }
    if (!hud) return yaml;
    yaml += R"(  - name: HUD
    components: [{type: UILayer}]
    children:
)";
    for (int i = 0; i < 12; ++i)
        yaml += "      - name: Panel" + std::to_string(i) +
                "\n        components:\n          - {type: UIRect, anchoredPosition: [" +
                std::to_string(-550 + i * 100) +
                ", 300], sizeDelta: [90, 60]}\n          - {type: Image, color: [0.9, 0.8, 0.3, 0.9]}\n" +
                "          - {type: TextField, text: \"Task " + std::to_string(i) +
                "\", fontSize: 20, alignment: MiddleCenter}\n";
    return yaml;
}

struct Demo {
    std::unique_ptr<engine::World> world;
    bool ok = false;

    Demo(bool rendered, int props, bool hud) {
        game::RegisterAllTypes();
        engine::WorldOptions options;
        options.contentDir = std::string(FW_SOURCE_DIR) + "/content";
        options.dataDir = (std::filesystem::temp_directory_path() / "fw-render-bench").string();
        world = std::make_unique<engine::World>(options);
        const std::string path = (std::filesystem::temp_directory_path() / "fw-render-bench.yaml").string();
        std::ofstream(path) << DemoScene(props, hud);
        if (rendered) {
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            engine::WindowOptions window;
            window.offscreen = true;
            std::string error;
            if (!world->Service<engine::Display>().Open(window, false, error)) return;
        }
        ok = world->Service<engine::SceneManager>().LoadNow(path).empty();
    }
};

// Arguments: the number of solids, and 1 for the HUD.
void Run(benchmark::State& state, bool rendered) {
    Demo demo(rendered, static_cast<int>(state.range(0)), state.range(1) != 0);
    if (!demo.ok) {
        state.SkipWithError("the demo scene or the offscreen window did not open");
        return;
    }
    demo.world->RunFrames(10);
    for (auto _ : state) demo.world->Frame();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void DemoFrameLogicOnly(benchmark::State& state) {
    Run(state, false);
}
void DemoFrameRendered(benchmark::State& state) {
    Run(state, true);
}

BENCHMARK(DemoFrameLogicOnly)->Args({150, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(DemoFrameRendered)
    ->Args({150, 1})
    ->Args({150, 0})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
