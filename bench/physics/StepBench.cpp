// Cost of one physics step for 1,000 capsules lying on a ground slab: the world (simulation plus
// contact events) against the same scene built and stepped by the physics library directly. Both are
// settled first; "Resting" lets the capsules sleep as they would in play, "Awake" keeps them simulated.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/physics/World.h"

namespace engine::physics {
namespace {

constexpr int kSide = 32;  // 1,024 capsules
constexpr float kSpacing = 2;
constexpr float kRadius = 0.25f;
constexpr float kHeight = 1;
constexpr float kStep = 0.02f;
constexpr int kSettleSteps = 150;

Vector3 CapsulePosition(int i) {
    return {kSpacing * float(i % kSide - kSide / 2), kRadius, kSpacing * float(i / kSide - kSide / 2)};
}

World& SettledWorld(bool allowSleep) {
    static std::unique_ptr<World> worlds[2];
    std::unique_ptr<World>& world = worlds[allowSleep];
    if (world) return *world;
    world = std::make_unique<World>();
    const BodyId ground = world->CreateBody({}).body;
    world->AddShape(ground, {.geometry = Box{{80, 2, 80}}, .center = {0, -1, 0}});
    for (int i = 0; i < kSide * kSide; ++i) {
        BodyDef def;
        def.type = BodyType::Dynamic;
        def.position = CapsulePosition(i);
        def.angularDamping = 0;
        def.allowSleep = allowSleep;
        world->AddShape(world->CreateBody(def).body, {.geometry = Capsule{kRadius, kHeight, CapsuleAxis::X}});
    }
    for (int i = 0; i < kSettleSteps; ++i) world->Step(kStep);
    return *world;
}

/// The same scene in the physics library's own terms.
struct LibraryScene {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
    btBoxShape groundShape{{40, 1, 40}};
    btCapsuleShapeX capsuleShape{kRadius, kHeight - 2 * kRadius};
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    explicit LibraryScene(bool allowSleep) {
        dynamics.setGravity({0, -9.81f, 0});
        Add(groundShape, 0, {0, -1, 0});
        for (int i = 0; i < kSide * kSide; ++i) {
            const Vector3 p = CapsulePosition(i);
            btRigidBody& body = Add(capsuleShape, 1, {p.x, p.y, p.z});
            if (!allowSleep) body.setActivationState(DISABLE_DEACTIVATION);
        }
        for (int i = 0; i < kSettleSteps; ++i) dynamics.stepSimulation(kStep, 0);
    }
    ~LibraryScene() {
        for (auto& body : bodies) dynamics.removeRigidBody(body.get());
    }

    btRigidBody& Add(btCollisionShape& shape, float mass, btVector3 position) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        info.m_startWorldTransform.setOrigin(position);
        bodies.push_back(std::make_unique<btRigidBody>(info));
        dynamics.addRigidBody(bodies.back().get());
        return *bodies.back();
    }
};

LibraryScene& SettledLibraryScene(bool allowSleep) {
    static std::unique_ptr<LibraryScene> scenes[2];
    if (!scenes[allowSleep]) scenes[allowSleep] = std::make_unique<LibraryScene>(allowSleep);
    return *scenes[allowSleep];
}

void BM_StepResting_World(benchmark::State& state) {
    World& world = SettledWorld(true);
    for (auto _ : state) world.Step(kStep);
}
void BM_StepResting_Library(benchmark::State& state) {
    btDiscreteDynamicsWorld& dynamics = SettledLibraryScene(true).dynamics;
    for (auto _ : state) dynamics.stepSimulation(kStep, 0);
}
void BM_StepAwake_World(benchmark::State& state) {
    World& world = SettledWorld(false);
    for (auto _ : state) world.Step(kStep);
}
void BM_StepAwake_Library(benchmark::State& state) {
    btDiscreteDynamicsWorld& dynamics = SettledLibraryScene(false).dynamics;
    for (auto _ : state) dynamics.stepSimulation(kStep, 0);
}

BENCHMARK(BM_StepResting_World);
BENCHMARK(BM_StepResting_Library);
BENCHMARK(BM_StepAwake_World);
BENCHMARK(BM_StepAwake_Library);

}  // namespace
}  // namespace engine::physics
