/*
 * Checks how ad requests turn into shown ads, banners, opened store pages and reported screens,
 * with simulated ad back ends in place of real ones. The stored preferences are the shared state:
 * Adds writes them when it is created, and later requests are gated by them, so a test that wants
 * other flags sets them after a scene holding Adds has loaded. Readiness comes from platform
 * settings that each test sets before asking. Ads appear within the call, while failure reports
 * arrive some frames later and are waited for with Until.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/platform/AdMediation.h"
#include "engine/platform/AdPlugin.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/RunRecord.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Resources.h"
#include "engine/ui/TestButtons.h"
#include "game/core/GameManager.h"
#include "game/services/AddData.h"
#include "game/services/Adds.h"
#include "game/services/AddsCalling.h"
#include "game/services/AdmobNative.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace {

using engine::AdKind;
using engine::AdMediation;
using engine::GameObject;
using engine::Prefs;
using engine::Settings;

// One launch: `before` is stored ahead of loading and `after` is compared once Adds exists. Keys
// missing from `after` are not checked, so a case lists just the flags it is about.
struct FlagsCase {
    const char* name;
    const char* fields;  ///< the Adds fields in the scene
    std::map<std::string, int> before;
    std::map<std::string, int> after;
};

class LaunchFlagsTest : public test::ServicesTest, public ::testing::WithParamInterface<FlagsCase> {};

// The preferences have to be stored before Load, because Adds reads them while being created; set
// afterwards, they would not influence the flags under test.
TEST_P(LaunchFlagsTest, AddsWritesTheFlagsWhenCreated) {
    for (const auto& [key, value] : GetParam().before) Prefs::SetInt(key, value);
    // `fields` is spliced into an inline mapping, so it is either empty or starts with a comma.
    // The Family case becomes {type: Adds, IsFamily: true}.
    Load(std::string("  - {name: Ads, components: [{type: Adds") + GetParam().fields + "}]}\n");
    for (const auto& [key, value] : GetParam().after) EXPECT_EQ(Prefs::GetInt(key), value) << key;
}

// Expected after every launch in the table, whatever the fields. The Nothing case starts with 2ads
// at 4 and Hbanner and refresh at 1 to show that old values are overwritten.
const std::map<std::string, int> kCleared = {{"Hbanner", 0}, {"2ads", 0}, {"refresh", 0}, {"Show_Ads", 1}};

// Map insertion keeps keys that are already present, so a value given by the case wins over the
// shared one. The parameter is a copy, which leaves the caller's map alone.
std::map<std::string, int> With(std::map<std::string, int> flags) {
    flags.insert(kCleared.begin(), kCleared.end());
    return flags;
}

// The cases fix the precedence. With both banner fields on, SmartBanner wins and banner is 1;
// TopBanner alone gives 2. Once adspur is 1 the scene fields no longer choose the banner: a stored
// 2 survives SmartBanner, and with nothing stored TopBanner still ends at 0. disapleit is 1 in the
// cases that end with a banner and 0 in those that end without. IsAmazon forces IsFamily to 0 even
// when both are set.
INSTANTIATE_TEST_SUITE_P(
    Cases, LaunchFlagsTest,
    ::testing::Values(FlagsCase{"Nothing",
                                "",
                                {{"Hbanner", 1}, {"refresh", 1}, {"2ads", 4}},
                                With({{"banner", 0}, {"disapleit", 0}, {"IsFamily", 0}, {"AmazonAds", 0}})},
                      FlagsCase{"SmartBanner",
                                ", SmartBanner: true, TopBanner: true",
                                {},
                                With({{"banner", 1}, {"disapleit", 1}, {"IsFamily", 0}, {"AmazonAds", 0}})},
                      FlagsCase{
                          "TopBanner", ", TopBanner: true", {}, With({{"banner", 2}, {"disapleit", 1}})},
                      FlagsCase{"Family", ", IsFamily: true", {}, With({{"IsFamily", 1}, {"AmazonAds", 0}})},
                      FlagsCase{"AlternativeStoreIsNeverFamily",
                                ", IsFamily: true, IsAmazon: true",
                                {},
                                With({{"IsFamily", 0}, {"AmazonAds", 1}})},
                      FlagsCase{"BoughtOffKeepsTheStoredBanner",
                                ", SmartBanner: true",
                                {{"adspur", 1}, {"banner", 2}},
                                With({{"banner", 2}, {"disapleit", 1}, {"adspur", 1}})},
                      FlagsCase{"BoughtOffWithoutABanner",
                                ", TopBanner: true",
                                {{"adspur", 1}},
                                With({{"banner", 0}, {"disapleit", 0}})}),
    [](const auto& info) { return std::string(info.param.name); });

// Holds the ad components, the analytics sender and the game manager together, since a request may
// start at the manager, pass through AddsCalling and end in a report.
class AdRequestTest : public test::ServicesTest {
  protected:
    // The zero load time is set before the scene loads so that it already applies when the ad
    // components come up, and the single frame lets them get going before a test makes a request.
    AdRequestTest() {
        Settings::Set("platform.ads.loadSeconds", "0");
        Load(R"(  - {name: Ads, components: [{type: Adds}, {type: AddsCalling}]}
  - {name: Analytics, components: [{type: GoogleAnalytics}]}
  - {name: GameManager, components: [{type: Lume.GameManager}]}
)");
        world.Frames(1);
    }
    // Both settings are written on each call, so nothing is left over from an earlier choice. Call
    // it before the request whose outcome it should decide.
    void Ready(bool interstitial, bool rewarded) {
        Settings::Set("platform.ads.interstitial", interstitial ? "true" : "false");
        Settings::Set("platform.ads.rewardedVideo", rewarded ? "true" : "false");
    }
    // Keeps the order in which ads were shown, so comparing with a one-element vector also proves
    // that no second ad followed.
    std::vector<AdKind> Shown() const {
        std::vector<AdKind> kinds;
        for (const auto& s : AdMediation::Get().ShownAds()) kinds.push_back(s.kind);
        return kinds;
    }
};

TEST_F(AdRequestTest, AMissionEndShowsTheInterstitialWhenOneIsReady) {
    Ready(true, true);
    Lume::GameManager::Instance()->ShowAdds();
    EXPECT_EQ(Shown(), std::vector<AdKind>{AdKind::Interstitial});
    EXPECT_TRUE(world.World().Service<engine::RunRecord>().requests.empty()) << "no failure to report";
}

// The fallback does not hide the failure: the rewarded video is shown at once, yet Ads_Failed is
// still sent. The report needs time to go out, hence the wait before the screens are compared.
TEST_F(AdRequestTest, WithoutAnInterstitialTheRewardedVideoIsShownAndTheFailureStillReported) {
    Ready(false, true);
    Lume::GameManager::Instance()->ShowAdds();
    EXPECT_EQ(Shown(), std::vector<AdKind>{AdKind::RewardedVideo});
    ASSERT_TRUE(Until([&] { return Screens().size() == 1; }));
    EXPECT_EQ(Screens(), std::vector<std::string>{"Ads_Failed"});
}

// The mirror of the mission-end case: the video is preferred and the interstitial steps in. The
// report is Rewarded_Failed here, so it names the kind that was asked for, not the one that was
// shown.
TEST_F(AdRequestTest, ASkipAsksForTheVideoFirstAndReportsWhenItWasNotReady) {
    Ready(true, false);
    Lume::GameManager::Instance()->RewardedAds();
    EXPECT_EQ(Shown(), std::vector<AdKind>{AdKind::Interstitial});
    ASSERT_TRUE(Until([&] { return Screens().size() == 1; }));
    EXPECT_EQ(Screens(), std::vector<std::string>{"Rewarded_Failed"});
}

// The Big prefab has to be instantiated first, because the fallback reveals a panel inside an
// existing object. Find passes over inactive objects, so finding the panel means it was switched
// on.
TEST_F(AdRequestTest, WithNothingReadyTheInHouseFullScreenAdIsTheFallback) {
    Ready(false, false);
    GameObject* big = engine::Resources::Instantiate(engine::Resources::Load("Big"));
    ASSERT_NE(big, nullptr);
    AddsCalling::Show_Ads();
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(GameObject::Find("Big(Clone)/Frame/Holder/Panel"));
    ASSERT_TRUE(Until([&] { return Screens().size() == 1; }));
    EXPECT_EQ(Screens(), std::vector<std::string>{"Ads_Failed"});
}

// The sender is destroyed before the request, so the report breaks midway. The expected log line
// names ShowAdds, and the video must appear regardless, which means a reporting error may not
// escape and cancel the ad.
TEST_F(AdRequestTest, AMissingSenderFailsOnlyTheReportAndTheAdIsShownAnyway) {
    Ready(false, true);
    engine::Object::DestroyImmediate(GameObject::Find("Analytics"));
    Lume::GameManager::Instance()->ShowAdds();
    EXPECT_EQ(Shown(), std::vector<AdKind>{AdKind::RewardedVideo});
    EXPECT_TRUE(Logged("ShowAdds"));
}

// The two gates are tried one at a time: Show_Ads at 2 blocks the first call, then it is put back
// to 1 so that adspur alone has to block the second. One emptiness check covers both calls. The
// rewarded request then runs with adspur still set.
TEST_F(AdRequestTest, TheFlagsGateEveryRequest) {
    Ready(true, true);
    Prefs::SetInt("Show_Ads", 2);
    AddsCalling::Show_Ads();
    Prefs::SetInt("Show_Ads", 1);
    Prefs::SetInt("adspur", 1);
    AddsCalling::Show_Ads();
    EXPECT_TRUE(Shown().empty());
    AddsCalling::Show_Rewarded_Ads();
    EXPECT_EQ(Shown(), std::vector<AdKind>{AdKind::RewardedVideo})
        << "bought-off ads keep the rewarded video";
}

// Both kinds are ready, so an empty list can only come from the AmazonAds flag. It is set after
// the fixture has loaded, because Adds writes that flag during creation.
TEST_F(AdRequestTest, TheAlternativeStoreBuildShowsNoPaidAdAndItsMoreGamesIsThisAppsPage) {
    Ready(true, true);
    Prefs::SetInt("AmazonAds", 1);
    AddsCalling::Show_Ads();
    AddsCalling::Show_Rewarded_Ads();
    AddsCalling::More_Games();
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(Opened(), std::vector<std::string>{"market://details?id=org.example.fernwhist"});
    ASSERT_TRUE(Until([&] { return Screens().size() == 1; }));
    EXPECT_EQ(Screens(), std::vector<std::string>{"RU"});
}

// Adds has stored AmazonAds as 0 in this fixture, so More_Games opens the developer's page here,
// while the alternative store build opens the app's own. The expected list follows the order of
// the two calls.
TEST_F(AdRequestTest, RatingAndMoreGamesOpenTheWebStoresPages) {
    AddsCalling::Show_Rating();
    AddsCalling::More_Games();
    EXPECT_EQ(Opened(), (std::vector<std::string>{
                            "https://store.example.org/store/apps/details?id=org.example.fernwhist",
                            "https://store.example.org/store/apps/developer?id=Fernwhist"}));
}

TEST_F(AdRequestTest, ThePrivacyPolicyCallIsRefusedRatherThanOpeningNothing) {
    AddsCalling::Open_PrivacyPolicy();
    EXPECT_TRUE(Opened().empty());
    EXPECT_TRUE(Logged("AddsCalling.Open_PrivacyPolicy: there is no privacy-policy address to open"));
}

// Two separate sources are exercised: Top_Banner switches on the strip inside the instantiated Ban
// object, and Pannels_Banner, with POP at 1, registers a 290 by 240 banner with the plugin.
// Remove_Banner then has to undo both and reset the banner preference.
TEST_F(AdRequestTest, BannersComeFromThePluginAndTheInHouseStrip) {
    GameObject* banner = engine::Resources::Instantiate(engine::Resources::Load("Ban"));
    Prefs::SetInt("banner", 1);
    AddsCalling::Top_Banner();
    EXPECT_TRUE(GameObject::Find("Ban(Clone)/Strip"));
    Prefs::SetInt("POP", 1);
    AddsCalling::Pannels_Banner();
    // Held by reference on purpose: the emptiness check after Remove_Banner looks at the plugin's
    // current banners, whereas a copy would still contain the entry.
    const auto& banners = engine::AdPlugin::Instance().Banners();
    ASSERT_EQ(banners.count("defaultBanner"), 1u);
    EXPECT_EQ(banners.at("defaultBanner").unitId, "");
    EXPECT_EQ(banners.at("defaultBanner").width, 290);
    EXPECT_EQ(banners.at("defaultBanner").height, 240);
    EXPECT_EQ(banners.at("defaultBanner").position, engine::AdPosition::MiddleLeft);
    Prefs::SetInt("AmazonAds", 1);
    AddsCalling::Remove_Banner();
    EXPECT_EQ(Prefs::GetInt("banner"), 0);
    EXPECT_TRUE(banners.empty());
    // The strip is reached through its parent because Find would not return it once it is
    // inactive.
    EXPECT_FALSE(banner->transform()->GetChild(0)->gameObject()->ActiveSelf());
}

class AdPluginGlueTest : public test::ServicesTest {
  protected:
    // Set before a test loads its scene. Interstitials load at once and banners fail, so both a
    // success and a failure event can be observed in one run.
    AdPluginGlueTest() {
        Settings::Set("platform.adPlugin.loadSeconds", "0");
        Settings::Set("platform.adPlugin.interstitial", "true");
        Settings::Set("platform.adPlugin.banner", "false");
    }
};

// Banner and interstitial events come from the simulated loading, the other two are injected
// through Report, and the frames afterwards give them time to be delivered. Log lines are compared
// whole, so the double and trailing spaces count. The loaded interstitial must stay ready and
// unshown, and the appID given in the scene must end up empty.
TEST_F(AdPluginGlueTest, EveryEventIsLoggedWithItsSpacingAndALoadedInterstitialWaits) {
    Load("  - {name: Admob, components: [{type: AdmobNative, appID: set-in-the-scene}]}\n");
    world.Frames(1);
    engine::AdPlugin& plugin = engine::AdPlugin::Instance();
    plugin.ShowBannerRelative("", 320, 50, engine::AdPosition::BottomCenter, 0, "strip");
    plugin.Report(engine::AdEventSource::RewardedVideo, "onAdRewarded", "1");
    plugin.Report(engine::AdEventSource::NativeBanner, "onAdLoaded", "native");
    world.Frames(2);
    for (const char* line :
         {"handler onAdmobEvent---onAdLoaded   ", "handler onAdmobBannerEvent---onAdFailedToLoad   No fill",
          "handler onRewardedVideoEvent---onAdRewarded  rewarded: 1",
          "handler onAdmobNativeBannerEvent---onAdLoaded   native"}) {
        const auto& lines = world.Log().lines;
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return l.text == line; }))
            << line;
    }
    EXPECT_EQ(plugin.InterstitialsShown(), 0);
    EXPECT_TRUE(plugin.IsInterstitialReady());
    EXPECT_EQ(GameObject::Find("Admob")->GetComponent<AdmobNative>()->appID, "");
}

// This scene has no Adds, which would overwrite AmazonAds and banner on creation, so both can be
// set before loading. Ban has to exist before the plugin banner fails, since the handler turns on
// its strip. The failed banner must also be gone from the plugin's list.
TEST_F(AdPluginGlueTest, AFailedPluginBannerOfTheAlternativeStoreBecomesTheInHouseStrip) {
    Prefs::SetInt("AmazonAds", 1);
    Prefs::SetInt("banner", 1);
    Load("  - {name: Admob, components: [{type: AdmobNative}]}\n");
    engine::Resources::Instantiate(engine::Resources::Load("Ban"));
    world.Frames(1);
    engine::AdPlugin::Instance().ShowBannerRelative("", 290, 240, engine::AdPosition::MiddleLeft, 0,
                                                    "defaultBanner");
    world.Frames(2);
    EXPECT_TRUE(engine::AdPlugin::Instance().Banners().empty());
    EXPECT_TRUE(GameObject::Find("Ban(Clone)/Strip"));
}

// The panel under test reacts to being switched on and off, so the tests work by toggling it and
// comparing the number of ads shown before and after.
class PanelAdsTest : public test::ServicesTest {
  protected:
    // `scene` is the scene name, which changes what the panel does on opening. Panel starts
    // inactive so that the test's own SetActive(true) is the first opening. Tests set their flags
    // after this call, because the Adds in the scene writes them on creation.
    void LoadPanel(const std::string& scene) {
        Settings::Set("platform.ads.loadSeconds", "0");
        Settings::Set("platform.ads.interstitial", "true");
        Load(R"(  - {name: Ads, components: [{type: Adds}]}
  - {name: Analytics, components: [{type: GoogleAnalytics}]}
  - name: "2"
    children:
      - {name: A, active: false}
      - {name: B, active: false}
      - {name: C, active: false}
  - {name: Panel, active: false, components: [{type: NativeAdsController}]}
)",
             scene);
        world.Frames(1);
        // The panel is inactive at this point, so Find would miss it; the list is asked to include
        // inactive objects.
        for (GameObject* o : GameObject::AllObjects(true))
            if (o->Name() == "Panel") panel = o;
    }
    // Relies on Find ignoring inactive objects: A, B and C exist throughout, so a non-null result
    // means the child is switched on.
    static bool Shown(const char* child) { return GameObject::Find(std::string("2/") + child) != nullptr; }
    size_t Interstitials() const { return AdMediation::Get().ShownAds().size(); }
    GameObject* panel = nullptr;
};

// The count stays at 0 after opening and becomes 1 after closing, which ties the request to the
// close. A is hidden again by the same step.
TEST_F(PanelAdsTest, OpeningShowsTheInHouseElementsAndClosingAlwaysAsksForAnInterstitial) {
    LoadPanel("Services");
    panel->SetActive(true);
    EXPECT_TRUE(Shown("A"));
    EXPECT_TRUE(Shown("B"));
    EXPECT_FALSE(Shown("C"));
    EXPECT_EQ(Interstitials(), 0u) << "only the native-ad scene asks when a panel opens";
    panel->SetActive(false);
    EXPECT_FALSE(Shown("A"));
    EXPECT_EQ(Interstitials(), 1u);
}

// With the same objects and another scene name, C replaces A and the interstitial is already
// counted on opening.
TEST_F(PanelAdsTest, InTheNativeAdSceneOpeningAsksToo) {
    LoadPanel("NativeAdScene");
    Prefs::SetInt("banner", 1);
    panel->SetActive(true);
    EXPECT_TRUE(Shown("C"));
    EXPECT_FALSE(Shown("A"));
    EXPECT_EQ(Interstitials(), 1u);
}

// The family flag swaps the in-house elements for a plugin banner, so A stays hidden. Closing has
// to take that banner away again, or it would outlive the panel.
TEST_F(PanelAdsTest, AFamilyPanelAsksThePluginForItsBanner) {
    LoadPanel("Services");
    Prefs::SetInt("IsFamily", 1);
    Prefs::SetInt("POP", 1);
    panel->SetActive(true);
    EXPECT_EQ(engine::AdPlugin::Instance().Banners().count("defaultBanner"), 1u);
    EXPECT_FALSE(Shown("A"));
    panel->SetActive(false);
    EXPECT_TRUE(engine::AdPlugin::Instance().Banners().empty());
}

// Buttons exist for the frame that drew them, so frames are stepped before LastFrame is read and
// after each click to let it be handled. Demo's first two buttons and the last one stay, while the
// three between them belong to the active panel and change when Show_Indie_Ads is clicked. The
// Show_Ads click must lead to a real interstitial request.
TEST_F(AdRequestTest, TheTestPanelsDrawTheirButtonsAndTheirClicksRequest) {
    Ready(true, true);
    Load(
        R"(  - {name: Demo, components: [{type: admobdemo, ShowGameAds: {ref: game}, ShowIndieAds: {ref: indie}}]}
  - {name: GameAds, id: game, components: [{type: ShowGameAds}]}
  - {name: IndieAds, id: indie, active: false, components: [{type: ShowIndieAds}]}
)",
        "Test");
    world.Frames(2);
    auto& buttons = engine::TestButtons::Get();
    std::vector<std::string> labels;
    for (const auto& b : buttons.LastFrame()) labels.push_back(b.label);
    EXPECT_EQ(labels,
              (std::vector<std::string>{"Show_Game_Ads", "Show_Indie_Ads", "Show_Ads", "Show_Rewarded_Ads",
                                        "Show_Amazon_Ads", "Load_FB_Native_Scene"}));
    // Index 2 is Show_Ads in the list just compared, so this fixes where the panel's first button
    // is drawn.
    EXPECT_EQ(buttons.LastFrame()[2].area.y, 150);
    ASSERT_TRUE(buttons.Click("Show_Ads"));
    world.Frames(1);
    EXPECT_EQ(Shown(), std::vector<AdKind>{AdKind::Interstitial});
    ASSERT_TRUE(buttons.Click("Show_Indie_Ads"));
    // Two frames here, so that the click is handled and the newly shown panel has drawn its
    // buttons before the labels are read again.
    world.Frames(2);
    labels.clear();
    for (const auto& b : buttons.LastFrame()) labels.push_back(b.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"Show_Game_Ads", "Show_Indie_Ads", "Show_Admob",
                                                "Show_Banners", "Show_AdC_Amazon", "Load_FB_Native_Scene"}));
}

// No scene is loaded, so the instance has to come from the content itself. The last comparison
// requires repeated calls to return the same object rather than a fresh load.
TEST(AddData, TheSettingsAssetNamesTheAdHostTemplate) {
    test::TestWorld world;
    ASSERT_NE(AddData::Instance(), nullptr);
    EXPECT_EQ(AddData::Instance()->AddsPrefab, "Admob");
    EXPECT_EQ(AddData::Instance(), AddData::Instance());
}

}  // namespace
