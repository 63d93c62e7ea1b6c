// The resting scene the physics step benchmarks share: capsules lying side by side on a ground slab,
// settled for 3 s, built either through the physics world or by the physics library directly.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine::bench {

constexpr float kSpacing = 2;
constexpr float kRadius = 0.25f;
constexpr float kHeight = 1;
constexpr float kStep = 0.02f;
constexpr int kSettleSteps = 150;

/// Capsule i of a square of side × side, lying along X.
inline Vector3 CapsulePosition(int i, int side) {
    return {kSpacing * float(i % side - side / 2), kRadius, kSpacing * float(i / side - side / 2)};
}

/// Edge length of the ground slab under a square of side × side capsules, with a margin.
inline float GroundSize(int side) {
    return kSpacing * float(side) + 16;
}

/// The scene in the physics library's own terms.
struct LibraryScene {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
    btBoxShape groundShape;
    btCapsuleShapeX capsuleShape{kRadius, kHeight - 2 * kRadius};
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    LibraryScene(int side, bool allowSleep) : groundShape({GroundSize(side) / 2, 1, GroundSize(side) / 2}) {
        dynamics.setGravity({0, -9.81f, 0});
        Add(groundShape, 0, {0, -1, 0});
        for (int i = 0; i < side * side; ++i) {
            const Vector3 p = CapsulePosition(i, side);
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

}  // namespace engine::bench
