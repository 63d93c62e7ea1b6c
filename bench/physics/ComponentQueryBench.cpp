// Ray throughput through the component query API (Physics::Raycast, whose hits name colliders, bodies
// and transforms) against the physics world's own query on the very same world, in batches of 1,000
// rays as a frame of character probes would cast: a 200 m ground slab with 1,000 box colliders, 10 m
// rays straight down and 40 m rays across at box height.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Scalar.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {
namespace {

// One benchmark iteration casts this many rays, so a time in microseconds reads as nanoseconds per
// ray: 250 us for a batch is 250 ns each.
constexpr int kRaysPerFrame = 1000;

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit
    float length;
};

struct ColliderScene {
    World world;
    std::vector<Ray> down;
    std::vector<Ray> across;

    ColliderScene() {
        world.CreateScene("Bench", "", 0);
        // The fixed seed repeats the same scene on each run with a given standard library. The
        // braces around the draws below matter too: they fix left-to-right evaluation, which plain
        // call arguments would not.
        std::mt19937 random(7);
        auto uniform = [&](float lo, float hi) {
            return std::uniform_real_distribution<float>(lo, hi)(random);
        };
        auto* ground = GameObject::Create("Ground")->AddComponent<BoxCollider>();
        ground->size = {200, 1, 200};
        // Half the slab's height down, which puts its top face at y = 0, the level the boxes stand
        // on.
        ground->center = {0, -0.5f, 0};
        for (int i = 0; i < 1000; ++i) {
            GameObject* box = GameObject::Create("Box");
            // Inactive until the pose, size and centre are set, so the box goes live with its
            // final values.
            box->SetActive(false);
            box->transform()->SetPosition({uniform(-90, 90), 0, uniform(-90, 90)});
            box->transform()->SetRotation(Quaternion::Euler(0, uniform(0, 360), 0));
            auto* collider = box->AddComponent<BoxCollider>();
            collider->size = {uniform(0.5f, 3), uniform(0.5f, 3), uniform(0.5f, 3)};
            // Lifts the box by half its height so that its bottom rests at y = 0: a height of 2
            // gives a centre at 1 and a span from 0 to 2.
            collider->center = {0, collider->size->y / 2, 0};
            box->SetActive(true);
        }
        for (int i = 0; i < 4096; ++i) {
            // Starts above the tallest box (3) and ends at y = -1, below the ground's top. With x
            // and z inside the slab's edges at 100, each of these rays has at least the ground to
            // hit.
            down.push_back({{uniform(-90, 90), 9, uniform(-90, 90)}, {0, -1, 0}, 10});
            // The cosine and sine of one angle give a level direction of unit length. These rays
            // start at least 0.2 above the ground and stay level, so only boxes can stop them, and
            // a ray at 1.2 passes over a box 0.8 high.
            const float angle = uniform(0, 2 * kPi);
            across.push_back({{uniform(-90, 90), uniform(0.2f, 1.5f), uniform(-90, 90)},
                              {std::cos(angle), 0, std::sin(angle)},
                              40});
        }
        for (int i = 0; i < 10; ++i)
            PhysicsSystem::Get().Step(0.02f);  // lets the broad phase settle its tree
    }
};

// Built on the first call and shared by the four benchmarks, so both query paths meet the same
// boxes and rays.
ColliderScene& Scene() {
    static ColliderScene scene;
    scene.world.Frame(0);  // makes it the current world again
    return scene;
}

template <class Cast>
void Frames(benchmark::State& state, const std::vector<Ray>& rays, Cast cast) {
    size_t next = 0, hits = 0;
    for (auto _ : state) {
        for (int i = 0; i < kRaysPerFrame; ++i) {
            // The index carries on between batches and wraps at 4096: the fifth batch casts rays
            // 4000 to 4095, then 0 to 903.
            const Ray& ray = rays[next++ % rays.size()];
            hits += cast(ray);
        }
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(int64_t(state.iterations()) * kRaysPerFrame);
    // A check on the comparison: the two paths should show nearly the same share for the same set
    // of rays.
    state.counters["hitShare"] = double(hits) / double(state.iterations() * kRaysPerFrame);
}

bool ThroughComponents(const Ray& ray) {
    const auto hit = Physics::Raycast(ray.origin, ray.direction, ray.length);
    // Reading the collider makes the component side of the hit part of the result that is counted.
    return hit && hit->collider;
}

bool ThroughWorld(const Ray& ray) {
    // The layer mask is passed by hand here, while ThroughComponents leaves it to the default of
    // Physics::Raycast.
    return PhysicsSystem::Get()
        .Simulation()
        .Raycast(ray.origin, ray.direction, ray.length, Physics::kDefaultRaycastLayers.value)
        .has_value();
}

void BM_RaycastFrameDown_Components(benchmark::State& state) {
    Frames(state, Scene().down, ThroughComponents);
}
void BM_RaycastFrameDown_World(benchmark::State& state) {
    Frames(state, Scene().down, ThroughWorld);
}
void BM_RaycastFrameAcross_Components(benchmark::State& state) {
    Frames(state, Scene().across, ThroughComponents);
}
void BM_RaycastFrameAcross_World(benchmark::State& state) {
    Frames(state, Scene().across, ThroughWorld);
}

BENCHMARK(BM_RaycastFrameDown_Components)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaycastFrameDown_World)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaycastFrameAcross_Components)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaycastFrameAcross_World)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
