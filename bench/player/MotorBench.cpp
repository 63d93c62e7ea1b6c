// The character motor's cost per frame: N characters with the player's motor, probe and controller on
// flat ground, each handed one Move (five probe rays and the forward ray included), against the same
// rays cast alone; the difference is the motors' own work. Characters stand 2 m apart on a grid.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationControllerAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/AssetDatabase.h"
#include "game/player/CharacterController.h"
#include "game/player/Grounder.h"

namespace {

constexpr engine::LayerMask kGround{1u << 10};

struct Crowd {
    engine::World world;
    std::vector<Lume::CharacterController*> motors;
    Lume::Grounder* probe = nullptr;

    explicit Crowd(int n)
        : world(bench::ContentWorld()) {
        world.CreateScene("Bench", "", 0);
        const int side = static_cast<int>(std::ceil(std::sqrt(n)));
        engine::GameObject* ground = engine::GameObject::Create("Ground");
        ground->SetLayer(10);
        auto* box = ground->AddComponent<engine::BoxCollider>();
        box->size = {side * 2.0f + 4, 1, side * 2.0f + 4};
        box->center = {side - 1.0f, -0.5f, side - 1.0f};
        auto& assets = engine::AssetDatabase::Get();
        auto* controller = assets.Load<engine::AnimationControllerAsset>("anim/player");
        probe = assets.Load<Lume::Grounder>("probes/biped");
        for (int i = 0; i < n; ++i) {
            engine::GameObject* go = engine::GameObject::Create("Character");
            go->SetLayer(8);
            go->transform()->SetPosition({2.0f * (i % side), 0, 2.0f * (i / side)});
            motors.push_back(bench::AddWalker(go, controller, probe, kGround, 0.6f));
        }
        // A second of frames: the characters settle and the broad phase has sorted them.
        world.RunFrames(60);
    }
};

void BM_MotorMove(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    for (auto _ : state)
        for (Lume::CharacterController* motor : crowd.motors) motor->Move({0, 0, 1}, false);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The six rays a grounded motor casts, from the same places.
void BM_MotorRaysOnly(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    for (auto _ : state)
        for (Lume::CharacterController* motor : crowd.motors) {
            const engine::Transform* t = motor->transform();
            const engine::Vector3 p = t->Position();
            for (const engine::Vector3& offset : crowd.probe->GroundCheckOffset)
                benchmark::DoNotOptimize(engine::Physics::Raycast(
                    engine::Vector3{p.x, p.y + 0.2f, p.z} + t->Rotation() * offset, engine::Vector3::Down(),
                    0.3f, kGround, engine::QueryTriggers::Ignore));
            benchmark::DoNotOptimize(engine::Physics::Raycast(p + engine::Vector3{0, 0.5f, 0}, t->Forward(),
                                                              0.6f, motor->ForwardMask,
                                                              engine::QueryTriggers::Ignore));
        }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_MotorMove)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MotorRaysOnly)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
