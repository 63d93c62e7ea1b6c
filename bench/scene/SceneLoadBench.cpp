// Generated scenes of 1,000, 10,000 and 100,000 objects, every fourth with a box collider and an audio
// source, every tenth with a child: loading one until it runs (parsed, built, fields read, live), tearing
// it down, and running it a frame at a time and a physics step at a time. Load and teardown are reported
// per object, frames and steps per static collider: a scene should cost the same per object however
// large it grows, and a frame should not grow with colliders that stand still.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/SceneManager.h"
#include "game/RegisterGameTypes.h"

namespace {

int Colliders(int objects) {
    return (objects + 3) / 4;
}

const std::string& ScenePath(int n) {
    static std::map<int, std::string> paths;
    std::string& path = paths[n];
    if (!path.empty()) return path;
    path = (std::filesystem::temp_directory_path() / ("fw-bench-scene-" + std::to_string(n) + ".yaml")).string();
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

std::unique_ptr<engine::World> Loaded(benchmark::State& state) {
    game::RegisterAllTypes();
    auto world = std::make_unique<engine::World>();
    const auto errors = world->Service<engine::SceneManager>().LoadNow(ScenePath(int(state.range(0))));
    if (!errors.empty()) state.SkipWithError(errors.front().c_str());
    return world;
}

void PerObject(benchmark::State& state) {
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

void PerCollider(benchmark::State& state) {
    state.SetItemsProcessed(int64_t(state.iterations()) * Colliders(int(state.range(0))));
}

void BM_GeneratedScene_Load(benchmark::State& state) {
    ScenePath(int(state.range(0)));
    for (auto _ : state) {
        auto world = Loaded(state);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    PerObject(state);
}

void BM_GeneratedScene_Teardown(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = Loaded(state);
        state.ResumeTiming();
        world.reset();
    }
    PerObject(state);
}

/// The scene loaded once and run for a second, so that loading is behind it.
engine::World& Running(benchmark::State& state) {
    static std::map<int64_t, std::unique_ptr<engine::World>> worlds;
    std::unique_ptr<engine::World>& world = worlds[state.range(0)];
    if (!world) {
        world = Loaded(state);
        world->RunFrames(60);
    }
    return *world;
}

void BM_GeneratedScene_Frame(benchmark::State& state) {
    engine::World& world = Running(state);
    for (auto _ : state) world.Frame();
    PerCollider(state);
}

void BM_GeneratedScene_PhysicsStep(benchmark::State& state) {
    engine::World& world = Running(state);
    world.Frame(0);  // makes it the current world again
    engine::PhysicsSystem& physics = engine::PhysicsSystem::Get();
    for (auto _ : state) physics.Step(0.02f);
    PerCollider(state);
}

}  // namespace

BENCHMARK(BM_GeneratedScene_Load)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeneratedScene_Teardown)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeneratedScene_Frame)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GeneratedScene_PhysicsStep)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
