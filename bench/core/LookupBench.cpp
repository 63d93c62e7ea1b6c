// Lookups that per-frame code makes: a component by type on an object with eight components (the
// transform and seven behaviours; the one asked for is the last), the same for a type the object lacks,
// and a world service by type (the screen, read by every UI pass).
#include <benchmark/benchmark.h>

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"

namespace {

template <int N>
class Part : public engine::Behaviour {};

struct EightComponents {
    engine::World world;
    engine::GameObject* object;

    EightComponents() {
        world.CreateScene("Bench", "", 0);
        object = engine::GameObject::Create("Object");
        object->AddComponent<Part<1>>();
        object->AddComponent<Part<2>>();
        object->AddComponent<Part<3>>();
        object->AddComponent<Part<4>>();
        object->AddComponent<Part<5>>();
        object->AddComponent<Part<6>>();
        object->AddComponent<Part<7>>();
    }
};

// Part<7> is the last of the object's components; it has no Part<8>.
template <class T>
void GetComponentOfEight(benchmark::State& state) {
    EightComponents scene;
    engine::GameObject* object = scene.object;
    for (auto _ : state) {
        benchmark::DoNotOptimize(object);
        benchmark::DoNotOptimize(object->GetComponent<T>());
    }
}
BENCHMARK_TEMPLATE(GetComponentOfEight, Part<7>);
BENCHMARK_TEMPLATE(GetComponentOfEight, Part<8>);

template <int N>
struct Module : engine::WorldService {};

template <int... N>
void AddModules(engine::World& world, std::integer_sequence<int, N...>) {
    (world.Service<Module<N>>(), ...);
}

// Among 24 other services, about as many as a gameplay world holds.
void WorldServiceLookup(benchmark::State& state) {
    engine::World world;
    AddModules(world, std::make_integer_sequence<int, 24>());
    world.Service<engine::Screen>();
    for (auto _ : state) benchmark::DoNotOptimize(engine::Screen::Width());
}
BENCHMARK(WorldServiceLookup);

}  // namespace
