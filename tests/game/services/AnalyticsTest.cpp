/*
 * Checks analytics hits by comparing the complete request path that reaches the endpoint, so both
 * the values and the order of the parameters count. The fixture's constructor fills in the app's
 * settings, LoadSenders builds a scene with the shared GoogleAnalytics and a sender for each of
 * two stores, and the tests then log through the shared instance. Hits arrive some time after the
 * call, so a test waits with Until before it reads them. The settings and prefs that choose the
 * store or the host are written before the scene loads.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/RunRecord.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Settings.h"
#include "engine/scene/SceneManager.h"
#include "game/services/AnalyticsQuery.h"
#include "game/services/GoogleAnalytics.h"
#include "game/services/GoogleAnalytics_Amazon.h"
#include "game/services/GoogleAnalytics_Android.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace {

using engine::Settings;

class AnalyticsTest : public test::ServicesTest {
  protected:
    // The app name holds spaces and an ampersand so that the an parameter needs escaping. The two
    // stores get different property ids and build numbers, so a hit shows which pair was used.
    AnalyticsTest() {
        Settings::Set("services.AddIds.AppName", "Fern whist & Co");
        Settings::Set("services.AddIds.Package", "org.example.fern");
        Settings::Set("services.AddIds.propertyID", "UA-1-2");
        Settings::Set("services.AddIds.Bundle", "42");
        Settings::Set("services.AddIds.AmazonPropertyID", "UA-9-9");
        Settings::Set("services.AddIds.ABundle", "7");
    }
    void LoadSenders() {
        Load(
            "  - {name: Analytics, components: [{type: GoogleAnalytics}, {type: GoogleAnalytics_Android, "
            "propertyID: UA-A}, {type: GoogleAnalytics_Amazon, propertyID: UA-B}]}\n");
        world.Frames(1);
    }
    // The tail is the hit type, a '|' and the type's own parameters, because these land in two
    // places. "appview|cd=MainMenu" gives t=appview near the front and cd=MainMenu just before
    // &qt=2500.
    std::string Expected(const std::string& tid, const std::string& av, const std::string& tail) const {
        return "/collect?v=1&ul=en-us&t=" + tail.substr(0, tail.find('|')) +
               "&sr=1920x1080&an=Fern+whist+%26+Co" + "&a=448166238&tid=" + tid +
               "&aid=org.example.fern&cid=" + kDeviceId + "&_u=.sB&av=" + av + "&_v=ma1b3&" +
               tail.substr(tail.find('|') + 1) + "&qt=2500&z=185";
    }
};

TEST_F(AnalyticsTest, ScreenAndEventHitsReachTheEndpointByteForByte) {
    LoadSenders();
    GoogleAnalytics::Shared().LogScreen("Level 1 Activity Start & more/\xC3\xA9");
    GoogleAnalytics::Shared().LogEvent("Menu: play", "Clicked \"Play\"?");
    ASSERT_TRUE(Until([&] { return Hits().size() == 2; }));
    std::vector<std::string> hits = Hits();
    // Both paths are equal up to the value of t, so after sorting "appview" comes before "event".
    std::sort(hits.begin(), hits.end());  // two requests in flight may arrive in either order
    EXPECT_EQ(hits[0], Expected("UA-1-2", "42", "appview|cd=Level+1+Activity+Start+%26+more%2f%c3%a9"));
    EXPECT_EQ(hits[1], Expected("UA-1-2", "42", "event|ec=Menu%3a+play&ea=Clicked+%22Play%22%3f"));
}

// Bytes are escaped one at a time, so the two bytes of a UTF-8 letter become two escapes. The
// inputs with control or nul bytes are built with an explicit length; from a plain literal the
// string would end at the nul.
TEST(AnalyticsQuery, EscapingTurnsSpacesToPlusAndTheListedBytesToLowerCaseHex) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a b", "a+b"},
        {"&", "%26"},
        {"@&;:<>=?'/\\!#%+$,{}|^[]\"`",
         "%40%26%3b%3a%3c%3e%3d%3f%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%22%60"},
        {"AZaz09-_.~*()", "AZaz09-_.~*()"},
        {std::string("\x01\x1f\x7f", 3), "%01%1f%7f"},
        {"\xC3\xA9t\xC3\xA9", "%c3%a9t%c3%a9"},
        {std::string("nul\0byte", 8), "nul%00byte"},
        {"", ""},
    };
    for (const auto& [text, escaped] : cases) EXPECT_EQ(game::EscapeQueryText(text), escaped) << text;
}

TEST_F(AnalyticsTest, TheAlternativeStoreBuildSendsItsOwnPropertyAndBuildNumber) {
    engine::Prefs::SetInt("AmazonAds", 1);
    LoadSenders();
    GoogleAnalytics::Shared().LogScreen("MainMenu");
    ASSERT_TRUE(Until([&] { return Hits().size() == 1; }));
    EXPECT_EQ(Hits()[0], Expected("UA-9-9", "7", "appview|cd=MainMenu"));
}

// The first scene of the build blanks the sender of the other store; the scene's own stays.
TEST_F(AnalyticsTest, InTheFirstSceneTheOtherStoresSenderIsBlanked) {
    // The content folder is declared before the world that reads it, so it is destroyed after that
    // world.
    test::TempContent content;
    content.Write("build.yaml", "scenes: [First]\n");
    content.Write(
        "scenes/First.yaml",
        "scene: First\nobjects:\n  - {name: Analytics, components: [{type: GoogleAnalytics_Android, "
        "propertyID: UA-A}, {type: GoogleAnalytics_Amazon, propertyID: UA-B}]}\n");
    test::TestWorld first(content.Dir());
    engine::Prefs::SetInt("AmazonAds", 1);
    ASSERT_TRUE(first.World().Service<engine::SceneManager>().LoadNow("First").empty());
    first.Frames(2);
    EXPECT_EQ(GoogleAnalytics_Android::Shared().propertyID, "00-00000000-0");
    EXPECT_EQ(GoogleAnalytics_Amazon::Shared().propertyID, "UA-B");
}

TEST_F(AnalyticsTest, TheFirstSenderSurvivesSceneLoadsAndALaterCopyRemovesItsObject) {
    LoadSenders();
    // The second scene brings another GoogleAnalytics. Its whole object has to go, not just the
    // component, while the Analytics object from the first scene is still found and still holds
    // the shared instance.
    Load("  - {name: Copy, components: [{type: GoogleAnalytics}]}\n  - {name: Other}\n", "Next");
    world.Frames(1);
    EXPECT_EQ(engine::GameObject::Find("Copy"), nullptr);
    ASSERT_NE(engine::GameObject::Find("Analytics"), nullptr);
    EXPECT_EQ(&GoogleAnalytics::Shared(),
              engine::GameObject::Find("Analytics")->GetComponent<GoogleAnalytics>());
}

TEST_F(AnalyticsTest, TheScreenSizeIsTheOneAtStart) {
    LoadSenders();
    // The resolution changes only after the senders have run a frame, yet the hit must still carry
    // 1920x1080.
    engine::Screen::SetResolution(1080, 1920);
    GoogleAnalytics::Shared().LogScreen("Rotated");
    ASSERT_TRUE(Until([&] { return Hits().size() == 1; }));
    EXPECT_NE(Hits()[0].find("&sr=1920x1080&"), std::string::npos);
}

TEST_F(AnalyticsTest, WithoutAHostNothingIsSentAndTheLogSaysSoOnce) {
    // Clears the host before the scene loads. Two screens are logged but the notice may appear
    // only once.
    Settings::Set("services.analyticsHost", "");
    LoadSenders();
    GoogleAnalytics::Shared().LogScreen("One");
    GoogleAnalytics::Shared().LogScreen("Two");
    world.Frames(3);
    EXPECT_TRUE(world.World().Service<engine::RunRecord>().requests.empty());
    EXPECT_EQ(world.Log().Count("hits are not sent"), 1u);
}

}  // namespace
