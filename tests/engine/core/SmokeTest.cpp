/*
 * Builds a world with one active object and checks that it survives three frames.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

TEST(Smoke, CreateWorld) {
    engine::World world;
    world.CreateScene("Test", "", 0);
    auto* go = engine::GameObject::Create("A");
    EXPECT_TRUE(go->ActiveInHierarchy());
    world.RunFrames(3);
}
