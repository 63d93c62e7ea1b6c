// Loading a generated 10,000-object scene file until it runs (parsed, built, fields read, live).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "game/RegisterGameTypes.h"

namespace {

std::string WriteScene(int n) {
    const std::string path = (std::filesystem::temp_directory_path() / "fw-bench-scene.yaml").string();
    std::ofstream out(path);
    out << "scene: Bench\nobjects:\n";
    for (int i = 0; i < n; ++i) {
        out << "  - name: Prop" << i << "\n    id: p" << i << "\n    position: [" << i % 100 << ", 0, " << i / 100
            << "]\n    rotation: [0, " << (i * 7) % 360 << ", 0]\n";
        if (i % 4 == 0)
            out << "    components:\n      - type: BoxCollider\n        size: [1, 2, 1]\n      - type: AudioSource\n"
                   "        volume: 0.5\n";
        if (i % 10 == 1) out << "    children:\n      - name: Child\n";
    }
    return path;
}

void LoadScene10k(benchmark::State& state) {
    game::RegisterAllTypes();
    const std::string path = WriteScene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto world = std::make_unique<engine::World>();
        auto errors = world->Service<engine::SceneManager>().LoadNow(path);
        if (!errors.empty()) state.SkipWithError(errors.front().c_str());
        // Tearing the world down is not part of loading.
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(LoadScene10k)->Arg(10000)->Unit(benchmark::kMillisecond);
