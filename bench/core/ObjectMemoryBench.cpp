// Heap bytes per empty scene object (with its transform and handle slot), reported as a counter.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

void EmptyObjectMemory(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    double perObject = 0;
    for (auto _ : state) {
        engine::World world;
        world.CreateScene("Bench", "", 0);
        const size_t before = mallinfo2().uordblks;
        for (int i = 0; i < n; ++i) engine::GameObject::Create("GameObject");
        perObject = static_cast<double>(mallinfo2().uordblks - before) / n;
    }
    state.counters["bytes_per_object"] = perObject;
}

}  // namespace

BENCHMARK(EmptyObjectMemory)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
