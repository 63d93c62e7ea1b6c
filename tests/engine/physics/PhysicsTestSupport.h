// Small scene builders shared by the physics world tests.
#pragma once

#include <gtest/gtest.h>

#include "engine/physics/World.h"

namespace engine::physics::test {

inline constexpr float kStep = 0.02f;

/// A body with one shape; fails the test when either is refused.
inline BodyId AddBody(World& world, const BodyDef& body, const ShapeDef& shape) {
    const BodyResult created = world.CreateBody(body);
    EXPECT_EQ(created.error, "");
    const ShapeResult added = world.AddShape(created.body, shape);
    EXPECT_EQ(added.error, "");
    return created.body;
}

inline BodyDef Dynamic(Vector3 position, float mass = 1) {
    BodyDef def;
    def.type = BodyType::Dynamic;
    def.position = position;
    def.mass = mass;
    return def;
}

inline BodyDef StaticAt(Vector3 position) {
    BodyDef def;
    def.position = position;
    return def;
}

/// A static slab 40 m wide whose top face is y = 0.
inline BodyId AddGround(World& world, int layer = 0) {
    BodyDef def;
    def.layer = layer;
    return AddBody(world, def, {.geometry = Box{{40, 2, 40}}, .center = {0, -1, 0}});
}

inline void Steps(World& world, int count) {
    for (int i = 0; i < count; ++i) world.Step(kStep);
}

inline void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace engine::physics::test
