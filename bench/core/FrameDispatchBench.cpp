// Frame dispatch cost: N subscribers each moving a point at 2 m/s toward the next corner of a 20 m
// square (switching within 0.5 m), driven (a) by per-component frame updates, (b) through GameManager's
// frame list, against (c) a plain loop over a struct array doing the same step. "Shuffled" variants
// enable the subscribers in an order unrelated to their memory order. "Transform" variants move their
// object's transform, as game code moves objects, through frame updates and through a plain loop.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Vector3.h"
#include "game/core/GameManager.h"
#include "game/core/ServiceRegistration.h"

namespace {

using engine::Vector3;

constexpr Vector3 kCorners[4] = {{0, 0, 0}, {20, 0, 0}, {20, 0, 20}, {0, 0, 20}};
constexpr float kSpeed = 2.0f;

inline void Step(Vector3& point, int& next, float dt) {
    point = engine::MoveTowards(point, kCorners[next], kSpeed * dt);
    if (engine::Distance(point, kCorners[next]) < 0.5f) next = (next + 1) & 3;
}

struct Walker {
    Vector3 point;
    int next = 1;
};

class WalkerBehaviour : public engine::Behaviour {
public:
    void Update() override { Step(point, next, engine::Time::DeltaTime()); }
    Vector3 point;
    int next = 1;
};

class WalkerTick : public engine::Behaviour {
public:
    void OnEnable() override { Lume::AddTick(this); }
    void OnDisable() override { Lume::RemoveTick(this); }
    void TickUpdate() { Step(point, next, engine::Time::DeltaTime()); }
    Vector3 point;
    int next = 1;
};

class WalkerTransform : public engine::Behaviour {
public:
    void Update() override {
        engine::Transform* t = transform();
        Vector3 point = t->Position();
        Step(point, next, engine::Time::DeltaTime());
        t->SetPosition(point);
    }
    int next = 1;
};

class EmptyBehaviour : public engine::Behaviour {
public:
    void Update() override {}
};

// A world with N subscribers of type T, enabled in memory order or shuffled.
template <class T>
struct Scene {
    engine::World world;
    std::vector<T*> subscribers;

    Scene(int n, bool shuffled, bool withGameManager) {
        world.CreateScene("Bench", "", 0);
        if (withGameManager) engine::GameObject::Create("GameManager")->AddComponent<Lume::GameManager>();
        std::vector<engine::GameObject*> objects;
        for (int i = 0; i < n; ++i) {
            engine::GameObject* go = engine::GameObject::Create("Walker");
            go->SetActive(false);
            subscribers.push_back(go->AddComponent<T>());
            objects.push_back(go);
        }
        if (shuffled) std::shuffle(objects.begin(), objects.end(), std::mt19937(7));
        for (engine::GameObject* go : objects) go->SetActive(true);
        world.Frame();  // start calls
    }
};

void PlainLoop(benchmark::State& state) {
    std::vector<Walker> walkers(static_cast<size_t>(state.range(0)));
    const float dt = 1.0f / 60.0f;
    for (auto _ : state) {
        for (Walker& w : walkers) Step(w.point, w.next, dt);
        benchmark::DoNotOptimize(walkers.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <class T>
void WorldFrame(benchmark::State& state, bool shuffled, bool withGameManager) {
    Scene<T> scene(static_cast<int>(state.range(0)), shuffled, withGameManager);
    for (auto _ : state) scene.world.Frame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void ComponentUpdates(benchmark::State& s) { WorldFrame<WalkerBehaviour>(s, false, false); }
void ComponentUpdatesShuffled(benchmark::State& s) { WorldFrame<WalkerBehaviour>(s, true, false); }
void FrameList(benchmark::State& s) { WorldFrame<WalkerTick>(s, false, true); }
void FrameListShuffled(benchmark::State& s) { WorldFrame<WalkerTick>(s, true, true); }
void EmptyUpdates(benchmark::State& s) { WorldFrame<EmptyBehaviour>(s, false, false); }
void TransformUpdates(benchmark::State& s) { WorldFrame<WalkerTransform>(s, false, false); }

void TransformLoop(benchmark::State& state) {
    Scene<WalkerTransform> scene(static_cast<int>(state.range(0)), false, false);
    const float dt = 1.0f / 60.0f;
    for (auto _ : state) {
        for (WalkerTransform* w : scene.subscribers) {
            engine::Transform* t = w->transform();
            Vector3 point = t->Position();
            Step(point, w->next, dt);
            t->SetPosition(point);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The baseline for EmptyUpdates: the same objects, their empty Update called through a plain loop.
void EmptyVirtualCalls(benchmark::State& state) {
    Scene<EmptyBehaviour> scene(static_cast<int>(state.range(0)), false, false);
    std::vector<engine::Behaviour*> objects(scene.subscribers.begin(), scene.subscribers.end());
    for (auto _ : state) {
        for (engine::Behaviour* o : objects) o->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(PlainLoop)->Arg(10000)->Arg(100000);
BENCHMARK(ComponentUpdates)->Arg(10000)->Arg(100000);
BENCHMARK(ComponentUpdatesShuffled)->Arg(10000)->Arg(100000);
BENCHMARK(FrameList)->Arg(10000)->Arg(100000);
BENCHMARK(FrameListShuffled)->Arg(10000)->Arg(100000);
BENCHMARK(EmptyUpdates)->Arg(10000)->Arg(100000);
BENCHMARK(TransformUpdates)->Arg(10000)->Arg(100000);
BENCHMARK(TransformLoop)->Arg(10000)->Arg(100000);
BENCHMARK(EmptyVirtualCalls)->Arg(10000)->Arg(100000);
