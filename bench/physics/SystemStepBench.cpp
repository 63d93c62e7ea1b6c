// The physics system's cost per step on top of the physics world's own step, for 1,024 capsule rigid
// bodies resting (asleep) on a ground slab: the system step brings components into the bodies, steps
// the world, writes poses and velocities back and dispatches trigger calls; the world step is the
// simulation alone, on the same world.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"

namespace engine {
namespace {

constexpr int kSide = 32;
constexpr float kSpacing = 2;
constexpr float kStep = 0.02f;
constexpr int kSettleSteps = 150;

struct CapsuleScene {
    World world;

    CapsuleScene() {
        world.CreateScene("Bench", "", 0);
        auto* ground = GameObject::Create("Ground")->AddComponent<BoxCollider>();
        ground->size = {80, 2, 80};
        ground->center = {0, -1, 0};
        for (int i = 0; i < kSide * kSide; ++i) {
            GameObject* object = GameObject::Create("Capsule");
            object->SetActive(false);
            object->transform()->SetPosition(
                {kSpacing * float(i % kSide - kSide / 2), 0.25f, kSpacing * float(i / kSide - kSide / 2)});
            object->AddComponent<RigidBody>()->angularDrag = 0;
            auto* capsule = object->AddComponent<CapsuleCollider>();
            capsule->radius = 0.25f;
            capsule->height = 1;
            capsule->direction = 0;
            object->SetActive(true);
        }
        for (int i = 0; i < kSettleSteps; ++i) PhysicsSystem::Get().Step(kStep);
    }
};

PhysicsSystem& Resting() {
    static CapsuleScene scene;
    scene.world.Frame(0);  // makes it the current world again
    return PhysicsSystem::Get();
}

void BM_StepResting_System(benchmark::State& state) {
    PhysicsSystem& system = Resting();
    for (auto _ : state) system.Step(kStep);
}
void BM_StepResting_World(benchmark::State& state) {
    physics::World& world = Resting().Simulation();
    for (auto _ : state) world.Step(kStep);
}

BENCHMARK(BM_StepResting_System)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepResting_World)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
