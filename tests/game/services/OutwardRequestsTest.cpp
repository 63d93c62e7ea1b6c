// The same play as the family build's test, through the game as it normally is: with its services
// configured the game does talk to them, so the family build's silence is its own.
#include <gtest/gtest.h>

#include "engine/platform/RunRecord.h"
#include "engine/ui/UiInputActions.h"
#include "game/core/Walkthrough.h"
#include "tests/TestSupport.h"
#include "tests/engine/net/LocalServer.h"
#include "tests/family/ServicesConfigured.h"

namespace {

TEST(OutwardRequests, AConfiguredGameSendsHitsAndDownloadsTheDescriptor) {
    test::LocalServer server;
    test::TestWorld world;
    engine::RegisterUiInputActions(world.World());
    test::PointEveryServiceAt(server);
    Lume::Walkthrough walk(world.World());
    ASSERT_TRUE(walk.Begin(std::string(FW_SOURCE_DIR) + "/content/walkthroughs/1_first_start.yaml").empty());
    walk.RunToEnd(300, 3);
    EXPECT_GT(server.Count("/collect"), 0u);
    EXPECT_GT(server.Count("/apps.json"), 0u);
    EXPECT_FALSE(world.World().Service<engine::RunRecord>().requests.empty());
}

}  // namespace
