// One frame of 50 fps (one physics step) with N jet skis floating on the water (buoyancy, the water
// probe, the upright correction and the hull easing in every step) against N plain bodies of the same
// box shape resting on a slab: what the floating costs over the simulation of a body alone.
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/vehicles/JetSkiController.h"

namespace {

using engine::GameObject;

struct Bay {
    engine::World world;

    Bay(int n, bool floating) : world([] {
          engine::WorldOptions options = bench::ContentWorld();
          options.fps = 50;
          return options;
      }()) {
        world.CreateScene("Bench", "", 0);
        GameObject* sea = GameObject::Create("Sea");
        sea->SetLayer(4);  // "Water"
        auto* surface = sea->AddComponent<engine::BoxCollider>();
        surface->size = {1000, 0.2f, 1000};
        surface->center = {0, -0.1f, 0};
        surface->isTrigger = floating;
        for (int i = 0; i < n; ++i) {
            GameObject* ski = GameObject::Create("JetSki");
            ski->SetActive(false);
            ski->transform()->SetPosition({static_cast<float>(i % 32) * 4, floating ? -0.3f : 0.45f,
                                           static_cast<float>(i / 32) * 4});
            ski->AddComponent<engine::RigidBody>()->mass = 250;
            auto* hull = ski->AddComponent<engine::BoxCollider>();
            hull->size = {0.9f, 0.45f, 2.4f};
            hull->center = {0, -0.25f, 0};
            if (floating) {
                auto* controller = ski->AddComponent<JetSkiController>();
                controller->CanControl = false;
                controller->WaterMask = engine::LayerMask{1u << 4};
                controller->Boat = GameObject::Create("Boat")->transform();
                controller->Boat->SetParent(ski->transform(), false);
            }
            ski->SetActive(true);
        }
        for (int i = 0; i < 250; ++i) world.Frame();  // settled
    }
};

void Bodies(benchmark::State& state, bool floating) {
    Bay bay(static_cast<int>(state.range(0)), floating);
    for (auto _ : state) bay.world.Frame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void FloatingJetSkis(benchmark::State& s) {
    Bodies(s, true);
}
void PlainBodies(benchmark::State& s) {
    Bodies(s, false);
}

}  // namespace

BENCHMARK(FloatingJetSkis)->Arg(100);
BENCHMARK(PlainBodies)->Arg(100);
