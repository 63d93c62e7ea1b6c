// One physics step of capsule rigid bodies resting (asleep) on a ground slab, at 1,024 and 10,000
// bodies, three ways on scenes alike: through the component system (components into the bodies, the
// world's step, poses and velocities back, trigger calls), the physics world's step alone on the same
// world, and the physics library stepping the scene built in its own terms. The system's goal is to cost
// what the library does: a scene at rest should cost the simulation and nothing more.
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>

#include "bench/physics/RestingCapsules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"

namespace engine {
namespace {

using namespace engine::bench;

int SideOf(const benchmark::State& state) {
    return int(std::lround(std::sqrt(double(state.range(0)))));
}

struct CapsuleScene {
    World world;

    explicit CapsuleScene(int side) {
        world.CreateScene("Bench", "", 0);
        auto* ground = GameObject::Create("Ground")->AddComponent<BoxCollider>();
        ground->size = {GroundSize(side), 2, GroundSize(side)};
        ground->center = {0, -1, 0};
        for (int i = 0; i < side * side; ++i) {
            GameObject* object = GameObject::Create("Capsule");
            object->SetActive(false);
            object->transform()->SetPosition(CapsulePosition(i, side));
            object->AddComponent<RigidBody>()->angularDrag = 0;
            auto* capsule = object->AddComponent<CapsuleCollider>();
            capsule->radius = kRadius;
            capsule->height = kHeight;
            capsule->direction = 0;
            object->SetActive(true);
        }
        for (int i = 0; i < kSettleSteps; ++i) PhysicsSystem::Get().Step(kStep);
    }
};

PhysicsSystem& Resting(int side) {
    static std::map<int, std::unique_ptr<CapsuleScene>> scenes;
    std::unique_ptr<CapsuleScene>& scene = scenes[side];
    if (!scene) scene = std::make_unique<CapsuleScene>(side);
    scene->world.Frame(0);  // makes it the current world again
    return PhysicsSystem::Get();
}

void BM_SystemStepResting_System(benchmark::State& state) {
    PhysicsSystem& system = Resting(SideOf(state));
    for (auto _ : state) system.Step(kStep);
}
void BM_SystemStepResting_World(benchmark::State& state) {
    physics::World& world = Resting(SideOf(state)).Simulation();
    for (auto _ : state) world.Step(kStep);
}
void BM_SystemStepResting_Library(benchmark::State& state) {
    static std::map<int, std::unique_ptr<LibraryScene>> scenes;
    std::unique_ptr<LibraryScene>& scene = scenes[SideOf(state)];
    if (!scene) scene = std::make_unique<LibraryScene>(SideOf(state), true);
    for (auto _ : state) scene->dynamics.stepSimulation(kStep, 0);
}

BENCHMARK(BM_SystemStepResting_System)->Arg(1024)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SystemStepResting_World)->Arg(1024)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SystemStepResting_Library)->Arg(1024)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
