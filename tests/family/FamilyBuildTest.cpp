// The family build: the game as the family program links it. However its services are configured, it
// sends no request and opens no address, and its menu offers nothing that leads out of the game.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/NativePopups.h"
#include "engine/platform/RunRecord.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiInputActions.h"
#include "game/core/Walkthrough.h"
#include "game/services/AddsCalling.h"
#include "game/services/GoogleAnalytics.h"
#include "tests/TestSupport.h"
#include "tests/engine/net/LocalServer.h"
#include "tests/family/ServicesConfigured.h"

namespace {

TEST(FamilyBuild, NoWalkthroughSendsARequestOrOpensAnAddress) {
    // One server outlives all the worlds, so the check at the end covers every walkthrough
    // together.
    test::LocalServer server;
    const std::vector<Lume::WalkthroughFile> files =
        Lume::ListWalkthroughs(std::string(FW_SOURCE_DIR) + "/content");
    // Without any files the loop would pass without testing anything.
    ASSERT_FALSE(files.empty());
    for (const Lume::WalkthroughFile& file : files) {
        SCOPED_TRACE(file.path);
        // A new world for each file keeps one walkthrough's record from showing up in the next.
        test::TestWorld world;
        engine::RegisterUiInputActions(world.World());
        // The services get a working address before the walkthrough begins, so silence cannot be
        // explained by missing configuration.
        test::PointEveryServiceAt(server);
        Lume::Walkthrough walk(world.World());
        for (const std::string& p : walk.Begin(file.path, file.scene)) ADD_FAILURE() << p;
        EXPECT_TRUE(walk.RunToEnd(300, 3));
        for (const std::string& p : walk.Problems()) ADD_FAILURE() << p;
        const auto& record = world.World().Service<engine::RunRecord>();
        // The message is evaluated only on failure, when the list has a first entry to print.
        EXPECT_TRUE(record.requests.empty()) << record.requests.front().url;
        EXPECT_TRUE(record.opened.empty()) << record.opened.front().url;
    }
    // Asks the receiving side too, independently of what the engine recorded.
    EXPECT_TRUE(server.Requests().empty());
}

TEST(FamilyBuild, TheMenuHidesRatingAndMoreGamesAndKeepsThePrivacyPolicy) {
    test::TestWorld world;
    ASSERT_TRUE(world.World().Service<engine::SceneManager>().LoadNow("MainMenu").empty());
    world.Frames(1);
    EXPECT_EQ(engine::GameObject::Find("Canvas/Rate Us"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Canvas/More Games"), nullptr);
    // The one button that must remain also shows that the canvas was loaded and is found under
    // this path, so the null results above mean something.
    EXPECT_NE(engine::GameObject::Find("Canvas/Privacy"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Ban(Clone)"), nullptr) << "no in-house ads";
}

TEST(FamilyBuild, OutwardCallsCompileToNothing) {
    test::LocalServer server;
    test::TestWorld world;
    test::PointEveryServiceAt(server);
    world.LoadSceneText(
        "scene: Calls\nobjects:\n  - {name: Analytics, components: [{type: GoogleAnalytics}]}\n"
        "  - {name: Popups, components: [{type: PopupView}]}\n");
    // Lets the two components start before the static calls are made.
    world.Frames(1);
    AddsCalling::Show_Ads();
    AddsCalling::Show_Rewarded_Ads();
    AddsCalling::Show_Rating();
    AddsCalling::More_Games();
    AddsCalling::Pannels_Banner();
    GoogleAnalytics::Shared().LogScreen("MainMenu");
    // Gives anything the calls might have deferred a few frames to appear before the record is
    // read.
    world.Frames(5);
    const auto& record = world.World().Service<engine::RunRecord>();
    EXPECT_TRUE(record.requests.empty());
    EXPECT_TRUE(record.opened.empty());
    // A native popup is neither a request nor an opened address, so it is checked separately.
    EXPECT_EQ(engine::NativePopups::Get().Current(), nullptr);
}

}  // namespace
