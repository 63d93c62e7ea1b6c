/*
 * Runs the banner, ad host and menu scripts in small scenes and checks what they leave behind:
 * which objects exist or are active, and which prefs are set. The scripts talk to each other
 * mainly through prefs and through objects found by name, such as "Ban(Clone)", so the names in
 * the scene texts matter. A test usually sets the prefs first, loads a scene, instantiates
 * templates with Make and then advances frames or seconds. Time limits are checked from both
 * sides, just before and just after the expected moment.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/UIRect.h"
#include "game/services/DeviceTypeChecker.h"
#include "game/services/MainMenuIH.h"
#include "game/services/ScrollViewAdd.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace {

using engine::GameObject;
using engine::Prefs;
using engine::Settings;

// The size is the diagonal in pixels divided by the density. For 1920 x 1080 the diagonal is about
// 2203 pixels, so 340 dpi gives 6.48 inches, a phone, and 330 dpi gives 6.68, a tablet. The 2340 x
// 1080 cases stay phones at any size tried, even at 20 dpi, where the diagonal would be about 129
// inches.
TEST(DeviceTypeChecker, ALongScreenIsAPhoneAndAWideOneATabletOnlyAboveSixAndAHalfInches) {
    struct Case {
        int width, height;
        float dpi;
        ENUM_Device_Type type;
    };
    const std::vector<Case> cases = {
        {1920, 1080, 160, ENUM_Device_Type::Tablet},  // 16:9, 13.8 in
        {1080, 1920, 330, ENUM_Device_Type::Tablet},  // 6.68 in
        {1920, 1080, 340, ENUM_Device_Type::Phone},   // 6.48 in
        {1920, 1080, 400, ENUM_Device_Type::Phone},
        {1280, 800, 100, ENUM_Device_Type::Tablet},  // 16:10
        {2340, 1080, 160, ENUM_Device_Type::Phone},  // 19.5:9, 16 in: the shape decides
        {2340, 1080, 20, ENUM_Device_Type::Phone},
        {1920, 1080, 0, ENUM_Device_Type::Phone},  // unknown density
        {0, 0, 0, ENUM_Device_Type::Phone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeviceTypeChecker::DeviceTypeOf(c.width, c.height, c.dpi), c.type)
            << c.width << " x " << c.height << " at " << c.dpi;
    test::TestWorld world;
    // 2048 x 1536 has a diagonal of 2560 pixels, which at 264 dpi is about 9.7 inches on a 4:3
    // screen. This part goes through the screen and the density setting instead of passing the
    // numbers directly.
    engine::Screen::SetResolution(2048, 1536);
    Settings::Set("platform.screen.dpi", "264");
    EXPECT_EQ(DeviceTypeChecker::GetDeviceType(), ENUM_Device_Type::Tablet);
}

class BannerScriptsTest : public test::ServicesTest {
  protected:
    GameObject* Make(const char* templateName) {
        return engine::Resources::Instantiate(engine::Resources::Load(templateName));
    }
    // True only when the object is found as active. Use Any or Count for objects that may be
    // hidden.
    static bool Active(const std::string& path) { return GameObject::Find(path) != nullptr; }
    // Includes inactive objects but leaves out those already waiting to be destroyed, so a
    // duplicate that has removed itself no longer counts even if it is still in the object list.
    static int Count(const std::string& name) {
        int n = 0;
        for (GameObject* o : GameObject::AllObjects(true)) n += o->Name() == name && !o->IsDestroyPending();
        return n;
    }
    // Returns the first object of that name, active or not, or null. Tests use it to get hold of
    // hidden objects that GameObject::Find does not return.
    static GameObject* Any(const std::string& name) {
        for (GameObject* o : GameObject::AllObjects(true))
            if (o->Name() == name && !o->IsDestroyPending()) return o;
        return nullptr;
    }
};

TEST_F(BannerScriptsTest, ASecondBannerRemovesItselfAndTheFirstOutlivesTheScene) {
    Load("  - {name: Screen}\n");
    GameObject* first = Make("Ban");
    world.Frames(1);
    // The second banner gets its frames to notice the first and remove itself. After the next
    // scene load the survivor must be the same object as before, not a fresh copy.
    Make("Ban");
    world.Frames(2);
    EXPECT_EQ(Count("Ban(Clone)"), 1);
    Load("  - {name: Next}\n", "Next");
    world.Frames(1);
    EXPECT_EQ(Any("Ban(Clone)"), first);
}

// One row of the layout test. The strip height is compared only when a strip is expected, so the
// row without one leaves it at 0.
struct LayoutCase {
    const char* name;
    int banner;
    float dpi;
    bool strip, second;
    float stripHeight;  ///< its scale's y
};

class BannerLayoutTest : public BannerScriptsTest, public ::testing::WithParamInterface<LayoutCase> {};

// Banner kind 1 keeps the strip and kind 2 the second element; the other one must be gone
// altogether, since Any would also find it hidden. The density decides only the strip's height,
// 0.45 on a phone and 0.75 on a tablet, while its width scale stays 2.3. The "update" pref is left
// at 1 to mark the layout as done.
TEST_P(BannerLayoutTest, IsLaidOutOncePerLaunchForTheBannerKindAndTheDevice) {
    Prefs::SetInt("banner", GetParam().banner);
    Settings::Set("platform.screen.dpi", std::to_string(GetParam().dpi));
    Load("  - {name: Screen}\n");
    GameObject* banner = Make("Ban");
    world.Frames(2);
    EXPECT_EQ(Any("Strip") != nullptr, GetParam().strip);
    EXPECT_EQ(Any("Element") != nullptr, GetParam().second);
    if (GetParam().strip) {
        EXPECT_FLOAT_EQ(Any("Strip")->transform()->LocalScale().y, GetParam().stripHeight);
        EXPECT_FLOAT_EQ(Any("Strip")->transform()->LocalScale().x, 2.3f);
    }
    EXPECT_EQ(Prefs::GetInt("update"), 1);
    (void)banner;
}

INSTANTIATE_TEST_SUITE_P(Cases, BannerLayoutTest,
                         ::testing::Values(LayoutCase{"StripOnAPhone", 1, 400, true, false, 0.45f},
                                           LayoutCase{"StripOnATablet", 1, 160, true, false, 0.75f},
                                           LayoutCase{"TopBanner", 2, 400, false, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The clock here is the sum of the runs: nothing at 34.9 s, the first refresh by 35.1 s, the icon
// hidden at 37.1 s and shown again at 40.1 s, and the second refresh by 70.1 s. Changing one Run
// shifts all the later checks.
TEST_F(BannerScriptsTest, PastTheMenuTheBannerRefreshesEvery35SecondsAndBlinksItsItem) {
    Settings::Set("services.descriptorUrl", server.Url("/none.json"));
    Prefs::SetInt("POP", 1);
    Prefs::SetInt("banner", 1);
    Load(R"yaml(  - name: "GP AppItem(Clone)"
    children:
      - name: Body
        children: [{name: Icon, components: [{type: UIRect}, {type: Image}]}]
)yaml");
    Make("Ban");
    // Looks the icon up anew on each call instead of keeping a pointer across the refreshes.
    const auto icon = [] {
        return GameObject::Find("GP AppItem(Clone)/Body/Icon")->GetComponent<engine::Image>();
    };
    // No descriptor is ever loaded here, so a refresh shows itself by logging this line, and
    // counting the lines counts the refreshes.
    const auto refreshes = [&] { return world.Log().Count("MoreAppsPage: desciptor is NULL"); };
    Run(34.9);
    EXPECT_EQ(refreshes(), 0u);
    Run(0.2);
    EXPECT_EQ(refreshes(), 1u);
    Run(2);
    EXPECT_FALSE(icon()->Enabled());
    Run(3);
    EXPECT_TRUE(icon()->Enabled());
    Run(30);
    EXPECT_EQ(refreshes(), 2u);
}

// The scene itself supplies an object named like an instantiated banner, with both children
// hidden. The watcher shows the second element once and sets "refresh" to 1; when the test hides
// the element again, two more frames must not bring it back.
TEST_F(BannerScriptsTest, WithoutAStripTheSecondElementShowsOncePerLaunch) {
    Load(R"yaml(  - {name: Watch, components: [{type: GoAwayAtEscapeKey}]}
  - name: "Ban(Clone)"
    children: [{name: Strip, active: false}, {name: Element, active: false}]
)yaml");
    world.Frames(1);
    GameObject* second = Any("Element");
    EXPECT_TRUE(second->ActiveSelf());
    second->SetActive(false);
    world.Frames(2);
    EXPECT_FALSE(second->ActiveSelf());
    EXPECT_EQ(Prefs::GetInt("refresh"), 1);
}

// From Step the three levels up are Box, Panel and Screen, so Screen is what closes. The banner
// drops to sorting order -10 at once and is at 2 after 1.1 seconds, by which time the screen has
// closed.
TEST_F(BannerScriptsTest, TheOneTimeStepSendsTheBannerBackThenClosesTheScreenThreeLevelsUp) {
    Load(R"(  - name: Screen
    children:
      - name: Panel
        children:
          - name: Box
            children: [{name: Step, components: [{type: disapleit}]}]
  - name: Shallow
    children: [{name: Step, components: [{type: disapleit}]}]
)");
    GameObject* banner = Make("Ban");
    world.Frames(1);
    EXPECT_EQ(banner->GetComponent<engine::UILayer>()->sortingOrder, -10);
    EXPECT_EQ(Prefs::GetInt("disapleit"), 1);
    Run(1.1);
    EXPECT_EQ(banner->GetComponent<engine::UILayer>()->sortingOrder, 2);
    EXPECT_FALSE(Active("Screen"));
    EXPECT_TRUE(Active("Shallow")) << "the second ran in a launch that had done the step";
}

TEST_F(BannerScriptsTest, ScreensHideAndRebuildTheStrip) {
    Prefs::SetInt("banner", 1);
    // The name "1" is quoted so that YAML reads it as text and not as a number. Both hiding
    // scripts start inactive because the test triggers them by switching their objects on.
    Load(R"(  - {name: Hide, active: false, components: [{type: HideBanner}]}
  - {name: "1", active: false, components: [{type: HideBanner1}]}
  - {name: Keep, components: [{type: BannerStripKeeper}]}
  - {name: Mark, components: [{type: Hbanner}]}
)");
    EXPECT_EQ(Prefs::GetInt("Hbanner"), 1) << "marked when created";
    GameObject* strip = Make("Ban")->transform()->GetChild(0)->gameObject();
    // Clears the mark that Hbanner set on creation, so that the strip is not meant to be hidden
    // when the keeper runs its frame.
    Prefs::SetInt("Hbanner", 0);
    world.Frames(1);
    EXPECT_TRUE(strip->ActiveSelf()) << "kept shown outside the first scene";

    GameObject* hide = Any("Hide");
    // Switching the object on hides the strip and sets the mark at once, and switching it off
    // undoes both. No frame runs in between, so the scripts must act on the change itself and not
    // in a later update.
    hide->SetActive(true);
    EXPECT_FALSE(strip->ActiveSelf());
    EXPECT_EQ(Prefs::GetInt("Hbanner"), 1);
    hide->SetActive(false);
    EXPECT_TRUE(strip->ActiveSelf());
    EXPECT_EQ(Prefs::GetInt("Hbanner"), 0);

    // This script uses a pref of its own, "Hbannerr" with two r's, and replaces the whole banner.
    // The strip pointer taken above belongs to the old banner, so the new strip is looked up by
    // its path.
    Any("1")->SetActive(true);
    world.Frames(2);
    EXPECT_EQ(Prefs::GetInt("Hbannerr"), 1);
    EXPECT_EQ(Count("Ban(Clone)"), 1) << "the old banner went and a new one came";
    EXPECT_TRUE(Active("Ban(Clone)/Strip"));
}

TEST_F(BannerScriptsTest, OnlyTheFirstLoaderStaysAndAfterFiveSecondsItRebuildsAHiddenBanner) {
    Prefs::SetInt("banner", 1);
    Load("  - {name: Screen}\n");
    GameObject* old = Make("Ban");
    Make("AdLoad");
    Make("AdLoad");
    world.Frames(2);
    EXPECT_EQ(Count("AdLoad(Clone)"), 1);
    // With the mark set, the remaining loader replaces the banner when its five seconds are over.
    // It then removes itself too, which is why the loader count falls from 1 to 0.
    Prefs::SetInt("Hbanner", 1);
    Run(5);
    EXPECT_EQ(Count("AdLoad(Clone)"), 0);
    ASSERT_EQ(Count("Ban(Clone)"), 1);
    EXPECT_NE(Any("Ban(Clone)"), old);
    EXPECT_TRUE(Active("Ban(Clone)/Strip"));
}

// The tile starts between two levels in the list's content. While it waits it sits at the top of
// the scene, so the test reaches its list as "Tile/List". Once an item with the expected name is a
// child of that list, the tile must return to index 1, between Level 1 and Level 2 as before.
TEST_F(BannerScriptsTest, AnAdTileWaitsOutsideItsListUntilItsItemHasLoaded) {
    Load(R"(  - name: Canvas
    components: [{type: UILayer}]
    children:
      - name: Levels
        components: [{type: UIRect}, {type: ScrollView, content: {ref: content, component: UIRect}}]
        children:
          - name: Content
            id: content
            components: [{type: UIRect}]
            children:
              - {name: Level 1}
              - name: Tile
                components: [{type: LevelsAdsHandler}]
                children: [{name: List, components: [{type: ScrollViewAdd}]}]
              - {name: Level 2}
  - {name: Orphan, components: [{type: LevelsAdsHandler}]}
)");
    world.Frames(2);
    EXPECT_FALSE(Active("Canvas/Levels/Content/Tile"));
    GameObject* tile = Any("Tile");
    ASSERT_NE(tile, nullptr);
    // Stands for the finished download: the tile goes by the presence of a child with this name,
    // so no server is needed.
    GameObject* item = GameObject::Create("Scroll View AppItem(Clone)");
    item->transform()->SetParent(GameObject::Find("Tile/List")->transform(), false);
    world.Frames(3);
    ASSERT_TRUE(Active("Canvas/Levels/Content/Tile"));
    EXPECT_EQ(tile->transform()->SiblingIndex(), 1);
    EXPECT_TRUE(Logged("LevelsAdsHandler Orphan: needs a ScrollView above it and a ScrollViewAdd below"));
    EXPECT_EQ(Count("AdLoad(Clone)"), 1) << "each tile makes a loader; only the first stays";
}

// Two frames after the load there must be exactly one of each ad host, and the three tiles under
// "2" must have been switched on.
TEST_F(BannerScriptsTest, TheMenuCreatesItsAdHostsAndSwapsItsTilesForTheFullScreenAdWhenLeft) {
    Prefs::SetInt("banner", 1);
    Prefs::SetInt("AmazonAds", 1);
    Load(R"(  - name: Menu
    components: [{type: MainMenuIH}]
  - name: "2"
    children: [{name: A, active: false}, {name: B, active: false}, {name: C, active: false}]
)");
    world.Frames(2);
    for (const char* host : {"Inhouse_Ads(Clone)", "Big(Clone)", "Admob(Clone)", "Ban(Clone)", "AdC(Clone)"})
        EXPECT_EQ(Count(host), 1) << host;
    EXPECT_TRUE(Active("2/A") && Active("2/B") && Active("2/C"));
    // Leaving is simulated by deactivating the menu object. The checks follow without a frame in
    // between, so the tiles, the full-screen panel, the strip and the "POP" pref must all change
    // during that call.
    Any("Menu")->SetActive(false);
    EXPECT_EQ(Prefs::GetInt("POP"), 1);
    EXPECT_FALSE(Active("2/A"));
    EXPECT_TRUE(Active("Big(Clone)/Frame/Holder/Panel"));
    EXPECT_TRUE(Active("Ban(Clone)/Strip"));
}

TEST_F(BannerScriptsTest, AFamilyMenuHasNoInHouseAdsAndTheNeutralMarkerRemovesThem) {
    Prefs::SetInt("IsFamily", 1);
    Load("  - {name: Menu, components: [{type: MainMenuIH}]}\n");
    world.Frames(2);
    EXPECT_EQ(Count("Inhouse_Ads(Clone)"), 0);
    EXPECT_EQ(Count("Big(Clone)"), 0);
    EXPECT_EQ(Count("Ban(Clone)"), 0) << "the banner removes itself in a family build";

    // The first half left the family pref at 1. It goes back to 0 so that the hosts made next can
    // exist and the marker's own effect can be seen.
    Prefs::SetInt("IsFamily", 0);
    Load("  - {name: Neutral, components: [{type: NutralBuild}]}\n", "Next");
    Make("Big");
    Make("Inhouse_Ads");
    // The marker acts after five seconds: at 4.9 s the big ad is still there, and at 5.1 s the
    // pref is set and both in-house hosts are gone.
    Run(4.9);
    EXPECT_EQ(Count("Big(Clone)"), 1);
    Run(0.2);
    EXPECT_EQ(Prefs::GetInt("IsFamily"), 1);
    EXPECT_EQ(Count("Big(Clone)"), 0);
    EXPECT_EQ(Count("Inhouse_Ads(Clone)"), 0);
}

// Three unrelated scripts share a scene to keep the test short: one hides its own object, one
// stretches its rect over the parent and one shows the third child of "1".
TEST_F(BannerScriptsTest, TheSmallScriptsDoTheirOneThing) {
    Load(R"(  - {name: Off, components: [{type: disable_em}]}
  - name: Parent
    components: [{type: UILayer}]
    children:
      - {name: Fill, components: [{type: UIRect, anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [-40, -20]}, {type: LevelAdSet}]}
  - name: "1"
    components: [{type: DOYU1}]
    children: [{name: A}, {name: B}, {name: C, active: false}]
)");
    world.Frames(1);
    EXPECT_FALSE(Active("Off"));
    auto* fill = GameObject::Find("Parent/Fill")->GetComponent<engine::UIRect>();
    // The rect begins with stretched anchors and a size delta of (-40, -20), so it is smaller than
    // its parent. Zero offsets at both corners mean that it now fills the parent exactly.
    EXPECT_EQ(fill->OffsetMin(), engine::Vector2(0, 0));
    EXPECT_EQ(fill->OffsetMax(), engine::Vector2(0, 0));
    EXPECT_TRUE(Active("1/C"));
}

}  // namespace
