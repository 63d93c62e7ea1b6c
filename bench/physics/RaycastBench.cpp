// Ray throughput of the physics world against the physics library's own ray test on the very same
// collision world: a 200 m ground slab with 1,000 static boxes, 10 m rays straight down and 40 m rays
// across at box height.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/math/Scalar.h"
#include "engine/physics/World.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/WorldState.h"

namespace engine::physics {
namespace {

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit
    float length;
};

struct RayScene {
    World world;
    std::vector<Ray> down;
    std::vector<Ray> across;

    RayScene() {
        // The seed and the order of draws match ColliderScene in ComponentQueryBench.cpp, which
        // gives both files the same boxes and rays. Adding or reordering a draw in one of them
        // ends that match.
        std::mt19937 random(7);
        auto uniform = [&](float lo, float hi) {
            return std::uniform_real_distribution<float>(lo, hi)(random);
        };
        const BodyId ground = world.CreateBody({}).body;
        // The shape's offset puts the slab's top at y = 0, with the body left at its default
        // position.
        world.AddShape(ground, {.geometry = Box{{200, 1, 200}}, .center = {0, -0.5f, 0}});
        for (int i = 0; i < 1000; ++i) {
            BodyDef def;
            def.position = {uniform(-90, 90), 0, uniform(-90, 90)};
            def.rotation = Quaternion::Euler(0, uniform(0, 360), 0);
            const Vector3 size{uniform(0.5f, 3), uniform(0.5f, 3), uniform(0.5f, 3)};
            // The body sits at ground level and the shape is raised by half its height, so a box 3
            // high spans 0 to 3.
            world.AddShape(world.CreateBody(def).body, {.geometry = Box{size}, .center = {0, size.y / 2, 0}});
        }
        // The rays are drawn ahead of time so that random numbers and trigonometry stay out of the
        // timed loops.
        for (int i = 0; i < 4096; ++i) {
            down.push_back({{uniform(-90, 90), 9, uniform(-90, 90)}, {0, -1, 0}, 10});
            const float angle = uniform(0, 2 * kPi);
            across.push_back({{uniform(-90, 90), uniform(0.2f, 1.5f), uniform(-90, 90)},
                              {std::cos(angle), 0, std::sin(angle)},
                              40});
        }
        for (int i = 0; i < 10; ++i) world.Step(0.02f);  // lets the broad phase settle its tree
    }
};

RayScene& Scene() {
    static RayScene scene;
    return scene;
}

// One iteration is one ray here, so the reported time is already per ray. The index wraps, letting
// a run use more iterations than there are rays.
void RaysThroughWorld(benchmark::State& state, const std::vector<Ray>& rays) {
    const World& world = Scene().world;
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const Ray& ray = rays[i++ % rays.size()];
        hits += world.Raycast(ray.origin, ray.direction, ray.length).has_value();
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(int64_t(state.iterations()));
    state.counters["hitShare"] = double(hits) / double(state.iterations());
}

void RaysThroughLibrary(benchmark::State& state, const std::vector<Ray>& rays) {
    const btDiscreteDynamicsWorld& dynamics = Scene().world.State().dynamics;
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const Ray& ray = rays[i++ % rays.size()];
        const btVector3 from = detail::ToBullet(ray.origin);
        // Bullet takes two end points, not a direction and a length: from (5, 9, 5) straight down
        // for 10 gives (5, -1, 5). The conversion is inside the loop, so its cost counts towards
        // the library's time.
        const btVector3 to = detail::ToBullet(ray.origin + ray.direction * ray.length);
        // Needs to be new for each ray. It keeps the closest hit fraction found so far, and a
        // reused one would reject hits farther along than an earlier ray's and still report that
        // old hit.
        btCollisionWorld::ClosestRayResultCallback callback(from, to);
        dynamics.rayTest(from, to, callback);
        hits += callback.hasHit();
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(int64_t(state.iterations()));
    // Comparable with the share from RaysThroughWorld; a clear gap would mean that the two sides
    // are not answering the same question.
    state.counters["hitShare"] = double(hits) / double(state.iterations());
}

void BM_RaycastDown_World(benchmark::State& state) {
    RaysThroughWorld(state, Scene().down);
}
void BM_RaycastDown_Library(benchmark::State& state) {
    RaysThroughLibrary(state, Scene().down);
}
void BM_RaycastAcross_World(benchmark::State& state) {
    RaysThroughWorld(state, Scene().across);
}
void BM_RaycastAcross_Library(benchmark::State& state) {
    RaysThroughLibrary(state, Scene().across);
}

BENCHMARK(BM_RaycastDown_World);
BENCHMARK(BM_RaycastDown_Library);
BENCHMARK(BM_RaycastAcross_World);
BENCHMARK(BM_RaycastAcross_Library);

}  // namespace
}  // namespace engine::physics
