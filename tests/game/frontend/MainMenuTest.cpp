/*
 * Runs the main menu on generated scene text and checks its effects from outside, through the
 * preferences, the log, the active scene and the record of sounds and opened addresses. Menu() can
 * leave out the cash service or the analytics sender, which lets tests see how the menu copes
 * without them. The fixture's Start() builds that menu with one playable level, runs a frame so
 * that the menu's own start-up work is done, and looks up the component. Start() has to come
 * before M(), which dereferences the pointer found there.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/RunRecord.h"
#include "engine/platform/Settings.h"
#include "engine/ui/TextField.h"
#include "game/frontend/MainMenu.h"
#include "game/frontend/SceneDataHandler.h"
#include "tests/game/core/MissionTestScenes.h"

namespace {

using engine::GameObject;
using engine::Prefs;

// The menu with its cash service and an analytics sender on an object of its own, as the content has it.
std::string Menu(bool cash = true, bool analytics = true) {
    // The line is indented as one more component of the Menu object, so it has to be joined on
    // directly after that object's component list.
    const std::string services =
        cash ? "      - {type: SaveManager, Cashtxt: [{ref: cash, component: TextField}]}\n" : "";
    // Several values are there for particular tests: the ftp link is one the menu must refuse, the
    // music starts muted, and the second table row names a scene that Start() does not build.
    return R"(scene: MainMenu
objects:
  - name: Menu
    components:
      - type: MainMenu
        RateUsLink: "market://details?id=org.example.fernwhist"
        MoreGamesLink: "https://www.example.org/more"
        PrivacyPolicyLink: "ftp://www.example.org/privacy"
        Loading: {ref: loading}
        ButtonSound: {asset: sounds/click}
      - {type: AudioSource, playOnAwake: false}
)" + services +
           (analytics ? "  - {name: Analytics, components: [{type: GoogleAnalytics}]}\n" : "") +
           R"(  - {name: Cash, id: cash, components: [{type: TextField}]}
  - {name: Loading, id: loading, active: false}
  - name: Music
    tag: BGM
    components: [{type: AudioSource, mute: true}]
  - name: Table
    components:
      - type: SceneDataHandler
        scenesData: [{Index: 0, SceneName: LevelA}, {Index: 1, SceneName: Missing}]
)";
}

struct MainMenuTest : ::testing::Test {
    void Start(const std::string& menu = Menu()) {
        w.Build({{"MainMenu", menu}, {"LevelA", ""}});
        w.Start("MainMenu");
        w.World().Frames(1);
        menu_ = engine::FindObjectOfType<MainMenu>();
    }
    MainMenu& M() const { return *menu_; }
    bool Contains(const std::string& text) { return w.World().Log().Contains(text); }

    test::ContentWorld w;
    MainMenu* menu_ = nullptr;
};

TEST_F(MainMenuTest, TheFirstStartPaysTheNewGameBonusOnce) {
    Start();
    EXPECT_EQ(Prefs::GetInt("Cash"), 100);
    EXPECT_EQ(Prefs::GetInt("NewGame"), 1);
    EXPECT_EQ(GameObject::Find("Cash")->GetComponent<engine::TextField>()->text, "$100");
    // LoadNow() returns an error text that is empty on success. The test stops if the reload
    // failed, because the balance below would then be 100 without a second start having happened.
    // menu_ still points to the component of the first load, so M() is not used from here on.
    ASSERT_TRUE(w.World().World().Service<engine::SceneManager>().LoadNow("MainMenu").empty());
    w.World().Frames(1);
    EXPECT_EQ(Prefs::GetInt("Cash"), 100);
}

TEST_F(MainMenuTest, StartSetsTheLevelCountUnmutesTheMusicAndReportsTheScreen) {
    Start();
    // The table in this scene has two rows, so the 14 does not come from counting them.
    EXPECT_EQ(Prefs::GetInt("TotalLevels"), 14);
    EXPECT_FALSE(GameObject::FindWithTag("BGM")->GetComponent<engine::AudioSource>()->mute);
    EXPECT_TRUE(Contains("MainMenu"));
    EXPECT_FALSE(Contains("Analytic Error"));
    EXPECT_NE(M().DataHandler.Get(), nullptr);
}

TEST_F(MainMenuTest, AnalyticsWithoutASenderAreWrittenToTheLogWithTheirFallBack) {
    Start(Menu(true, false));
    EXPECT_TRUE(Contains("MainMenu"));
    EXPECT_TRUE(Contains("Analytic Error"));
}

TEST_F(MainMenuTest, AMenuWithoutItsCashServiceKeepsTheBonusForALaterStart) {
    Start(Menu(false, true));
    EXPECT_TRUE(Contains("no SaveManager to pay the new-game bonus"));
    // NewGame stays 0 when nothing could be paid, and that is what lets a later start pay the
    // bonus.
    EXPECT_EQ(Prefs::GetInt("NewGame"), 0);
    EXPECT_EQ(Prefs::GetInt("Cash"), 0);
}

TEST_F(MainMenuTest, PlayLoadsTheCurrentLevelBehindTheLoadingScreenAfterTwoAndAHalfSeconds) {
    Start();
    // Activity is still at its default 0, so the press plays the first row, LevelA.
    M().SceneLoad();
    EXPECT_TRUE(GameObject::Find("Loading"));
    EXPECT_TRUE(Contains("Clicked On Play Button"));
    M().SceneLoad();  // a second press while it loads changes nothing
    w.Run(2.4);
    EXPECT_EQ(w.Active(), "MainMenu");
    // 2.4 s and 0.3 s make 2.7 s, just past the delay of 2.5 s.
    w.Run(0.3);
    EXPECT_EQ(w.Active(), "LevelA");
}

TEST_F(MainMenuTest, PlayOnALevelWithoutAPlayableSceneSaysSoAndStaysOnTheMenu) {
    Start();
    // Level 1 has a row whose scene is not built, and level 5 lies beyond the two rows; either way
    // the loading screen must stay off.
    for (int level : {1, 5}) {
        Prefs::SetInt("Activity", level);
        M().SceneLoad();
        EXPECT_FALSE(GameObject::Find("Loading")) << level;
    }
    EXPECT_TRUE(Contains("the scene \"Missing\" of level 1 is not in the build"));
    EXPECT_TRUE(Contains("level 5 has no row in the level-scene table (2 rows)"));
    EXPECT_FALSE(Contains("Clicked On Play Button"));
    // Three seconds outlast the delay of a real press, so a load started by mistake would show.
    w.Run(3);
    EXPECT_EQ(w.Active(), "MainMenu");
}

TEST_F(MainMenuTest, CharacterVolumeAndButtonSound) {
    Start();
    M().SelectCharacter(1);
    EXPECT_EQ(Prefs::GetInt("Character"), 1);
    M().Sound(0.3f);
    EXPECT_FLOAT_EQ(engine::AudioSystem::MasterVolume(), 0.3f);
    // The record may already hold sounds, so the check compares with the count taken just before
    // the press.
    const size_t sounds = engine::RunRecord::Get().sounds.size();
    M().PressButton();
    EXPECT_EQ(engine::RunRecord::Get().sounds.size(), sounds + 1);
}

TEST_F(MainMenuTest, LinksOpenOnlyWebAndStoreAddressesAndTheButtonsReportTheirClicks) {
    Start();
    // Open_PrivacyPolicy() takes its address from this setting, while PrivacyPolicyWithLink() uses
    // the link in the scene data.
    engine::Settings::Set("services.privacyPolicyUrl", "https://www.example.org/privacy-policy");
    M().RateUsWithLink();
    M().MoreGamesWithLink();
    M().Open_PrivacyPolicy();
    M().PrivacyPolicyWithLink();  // this menu's privacy link is not a web address
    M().RateUs();
    M().MoreGames();
    const auto& opened = engine::RunRecord::Get().opened;
    // Six calls leave three entries: the ftp link is refused, and RateUs() and MoreGames() only
    // report their clicks. The test stops on another count because the lines below index the list.
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0].url, "market://details?id=org.example.fernwhist");
    EXPECT_EQ(opened[1].url, "https://www.example.org/more");
    EXPECT_EQ(opened[2].url, "https://www.example.org/privacy-policy");
    EXPECT_TRUE(Contains("Not opening \"ftp://www.example.org/privacy\""));
    for (const char* text : {"Clicked On Privacy Button In MainMenu", "Clicked On RateUs Button In MainMenu",
                             "Clicked On MoreGames Button In MainMenu"})
        EXPECT_TRUE(Contains(text)) << text;
}

}  // namespace
