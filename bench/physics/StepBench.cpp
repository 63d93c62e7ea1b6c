// Cost of one physics step for 1,024 capsules lying on a ground slab: the world (simulation plus
// contact events) against the same scene built and stepped by the physics library directly. Both are
// settled first; "Resting" lets the capsules sleep as they would in play, "Awake" keeps them simulated.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/physics/RestingCapsules.h"
#include "engine/physics/World.h"

namespace engine::physics {
namespace {

using namespace engine::bench;

constexpr int kSide = 32;

World& SettledWorld(bool allowSleep) {
    static std::unique_ptr<World> worlds[2];
    std::unique_ptr<World>& world = worlds[allowSleep];
    if (world) return *world;
    world = std::make_unique<World>();
    const BodyId ground = world->CreateBody({}).body;
    world->AddShape(ground,
                    {.geometry = Box{{GroundSize(kSide), 2, GroundSize(kSide)}}, .center = {0, -1, 0}});
    for (int i = 0; i < kSide * kSide; ++i) {
        BodyDef def;
        def.type = BodyType::Dynamic;
        def.position = CapsulePosition(i, kSide);
        def.angularDamping = 0;
        def.allowSleep = allowSleep;
        world->AddShape(world->CreateBody(def).body, {.geometry = Capsule{kRadius, kHeight, CapsuleAxis::X}});
    }
    for (int i = 0; i < kSettleSteps; ++i) world->Step(kStep);
    return *world;
}

LibraryScene& SettledLibraryScene(bool allowSleep) {
    static std::unique_ptr<LibraryScene> scenes[2];
    if (!scenes[allowSleep]) scenes[allowSleep] = std::make_unique<LibraryScene>(kSide, allowSleep);
    return *scenes[allowSleep];
}

void BM_StepResting_World(benchmark::State& state) {
    World& world = SettledWorld(true);
    for (auto _ : state) world.Step(kStep);
}
void BM_StepResting_Library(benchmark::State& state) {
    btDiscreteDynamicsWorld& dynamics = SettledLibraryScene(true).dynamics;
    for (auto _ : state) dynamics.stepSimulation(kStep, 0);
}
void BM_StepAwake_World(benchmark::State& state) {
    World& world = SettledWorld(false);
    for (auto _ : state) world.Step(kStep);
}
void BM_StepAwake_Library(benchmark::State& state) {
    btDiscreteDynamicsWorld& dynamics = SettledLibraryScene(false).dynamics;
    for (auto _ : state) dynamics.stepSimulation(kStep, 0);
}

BENCHMARK(BM_StepResting_World);
BENCHMARK(BM_StepResting_Library);
BENCHMARK(BM_StepAwake_World);
BENCHMARK(BM_StepAwake_Library);

}  // namespace
}  // namespace engine::physics
