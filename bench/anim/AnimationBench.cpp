// Animation phase cost: N characters playing the example controller (content/assets/anim/humanoid) with
// root motion applied, half of them walking through its blended locomotion state and switching between
// walking and running every second, against the same characters with their controllers idle.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BenchSupport.h"
#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationControllerAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/AssetDatabase.h"

namespace {

// Makes the character walk, and run in alternate seconds, through the controller's parameters.
class Pacer : public engine::Behaviour {
  public:
    void Update() override {
        const bool running = static_cast<int>(engine::Time::GameTime()) % 2 == 1;
        animation->SetFloat("Walk", 1, 0.1f, engine::Time::DeltaTime());
        animation->SetFloat("Run", running ? 100.0f : 3.0f, 0.5f, engine::Time::DeltaTime());
    }
    engine::AnimationController* animation = nullptr;
};

struct Crowd {
    engine::World world;
    Crowd(int n, bool pacing)
        : world(bench::ContentWorld()) {
        world.CreateScene("Bench", "", 0);
        auto* asset = engine::AssetDatabase::Get().Load<engine::AnimationControllerAsset>("anim/humanoid");
        for (int i = 0; i < n; ++i) {
            engine::GameObject* go = engine::GameObject::Create("Character");
            auto* animation = go->AddComponent<engine::AnimationController>();
            animation->controller = asset;
            animation->applyRootMotion = true;
            if (pacing && i % 2 == 0) go->AddComponent<Pacer>()->animation = animation;
        }
        world.Frame();
    }
};

void Characters(benchmark::State& state, bool pacing) {
    Crowd crowd(static_cast<int>(state.range(0)), pacing);
    for (auto _ : state) crowd.world.Frame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void WalkingCharacters(benchmark::State& s) {
    Characters(s, true);
}
void IdleCharacters(benchmark::State& s) {
    Characters(s, false);
}

}  // namespace

BENCHMARK(WalkingCharacters)->Arg(100)->Arg(1000);
BENCHMARK(IdleCharacters)->Arg(100)->Arg(1000);
