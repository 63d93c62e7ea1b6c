/*
 * Runs the HUD in a small build of its own and checks what its calls do to the scene objects, the
 * preferences, the log and the active scene. The fixture starts Hud and runs one frame; the tests
 * then act through Hud() and let simulated time pass with RunSeconds. Fades take about a second
 * and a level change about two and a half, so the waits are chosen to end before, inside or after
 * them. A finished level change leaves the Hud scene, so LoadHud has to bring it back before Hud()
 * is used again.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/RunRecord.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UIGroup.h"
#include "game/core/GameManager.h"
#include "game/core/InstanceManager.h"
#include "game/core/UIManager.h"
#include "game/frontend/SceneDataHandler.h"
#include "game/player/ControllerInputManager.h"
#include "tests/TestSupport.h"
#include "tests/engine/core/Probe.h"
#include "tests/game/core/MissionTestScenes.h"

namespace {

using engine::GameObject;
using engine::Prefs;
using Lume::UIManager;

// The HUD in a build of its own: rows 0 and 2 play LevelA, row 1 LevelB, row 3 names a scene that is
// not in the build, and Broken is in the build but cannot load.
std::string HudScene() {
    const std::string fields = R"(        HUDIndicatorGroup: {ref: hud/Indicators, component: UIGroup}
        HintPanel: {ref: hud/Hint, component: Tween}
        HintTxt: {ref: hud/Hint/Text, component: TextField}
        PlayerControls: [{ref: hud/Walk}]
        CarControls: [{ref: hud/Drive}]
        InputRig: {ref: rig, component: Test.Probe}
        TimelineCanvas: {ref: hud/Cutscene}
)";
    // The tween waits for ChangeHint because autoPlay is off, and its 0.3 seconds set the waits in
    // the hint test. Walk starts active, Drive and Cutscene inactive.
    const std::string children = R"(      - {name: Indicators, components: [{type: UIGroup}]}
      - name: Hint
        components:
          - {type: Tween, id: Open, kind: Scale, from: [0, 0, 1], to: [1, 1, 1], duration: 0.3, autoPlay: false}
        children:
          - {name: Text, components: [{type: TextField}]}
      - {name: Walk}
      - {name: Drive, active: false}
      - {name: Cutscene, active: false}
)";
    // The rows turn the stored Activity number into a scene name. Row 3 exists but leads to a
    // scene that Build is not given, a different failure from a number with no row, such as 9.
    return "scene: Hud\nobjects:\n" + test::CoreObjects() + test::HudObject(fields, children) +
           R"(  - name: Rig
    id: rig
    components: [{type: Test.Probe}]
  - {name: Activities, components: [{type: Lume.ActivityManager}]}
  - name: Table
    components:
      - type: SceneDataHandler
        scenesData:
          - {Index: 0, SceneName: LevelA}
          - {Index: 1, SceneName: LevelB}
          - {Index: 2, SceneName: LevelA}
          - {Index: 3, SceneName: Nowhere}
)";
}

// hud_ is a plain pointer to the HUD of the latest load. Started fetches it again, so a reference
// taken from Hud() before LoadHud must not be used after it.
struct UIManagerTest : ::testing::Test {
    UIManagerTest() {
        // The scene text names Test.Probe, so the type has to be registered before Hud is loaded.
        test::Probe::EnsureRegistered();
        w.Build({{"Hud", HudScene()},
                 {"LevelA", ""},
                 {"LevelB", ""},
                 {"Broken", "scene: Broken\nobjects:\n  - name: X\n    components: [{type: NoSuchType}]\n"}});
        w.Start("Hud");
        Started();
    }

    // The HUD scene again, in the same world.
    void LoadHud() {
        for (const auto& e : World().Service<engine::SceneManager>().LoadNow("Hud")) ADD_FAILURE() << e;
        Started();
    }
    // GameManager's start-up runs the HUD's Init.
    void Started() {
        w.World().Frames(1);
        hud_ = UIManager::Instance();
    }

    UIManager& Hud() const { return *hud_; }
    engine::World& World() { return w.World().World(); }
    engine::CaptureLogSink& Log() { return w.World().Log(); }
    std::string ActiveScene() const { return w.Active(); }
    // False means either an inactive object or a path that finds nothing, so a check that
    // something is hidden relies on the path being right.
    static bool Shown(const char* path) {
        GameObject* o = GameObject::Find(path);
        return o && o->ActiveSelf();
    }
    float ControlsAlpha() const { return Hud().ControlsGroup->alpha; }

    test::ContentWorld w;
    UIManager* hud_ = nullptr;
};

TEST_F(UIManagerTest, InitHidesTheActionButtonAndTheControlsWhichTheFaderBringsInWithinASecond) {
    EXPECT_FALSE(Shown("HUD/Controls/Action"));
    EXPECT_EQ(Hud().gameManager.Get(), Lume::GameManager::Instance());
    EXPECT_NE(Hud().DataHandler.Get(), nullptr);
    // The fade has had one frame, so alpha is near 0 but need not be 0. It gains about 1 a second:
    // near 0.5 after half a second, and held at exactly 1 after 1.1 seconds.
    EXPECT_LT(ControlsAlpha(), 0.05f);
    World().RunSeconds(0.5);
    EXPECT_NEAR(ControlsAlpha(), 0.5f, 0.05f);
    World().RunSeconds(0.6);
    EXPECT_EQ(ControlsAlpha(), 1);
    EXPECT_EQ(Hud().HUDIndicatorGroup->alpha, 1);
}

TEST_F(UIManagerTest, FocusFadesTheControlsOutStopsThemAndTheInputAndTheLastCallWins) {
    // Let the opening fade finish, so that the fade out starts from 1 and half a second of it
    // leaves about 0.5.
    World().RunSeconds(1.1);
    auto* input = GameObject::Find("Player")->GetComponent<Lume::ControllerInputManager>();
    Hud().Focus(true);
    // The repeated call must not add a second fade: two running together would bring alpha to
    // about 0 below instead of 0.5.
    Hud().Focus(true);
    EXPECT_TRUE(Hud().isFocus);
    EXPECT_FALSE(Hud().ControlsGroup->interactable);
    EXPECT_FALSE(input->CanControl);
    World().RunSeconds(0.5);
    EXPECT_NEAR(ControlsAlpha(), 0.5f, 0.05f);
    EXPECT_NEAR(Hud().HUDIndicatorGroup->alpha, 0.5f, 0.05f);
    Hud().Focus(false);
    EXPECT_FALSE(Hud().isFocus);
    EXPECT_TRUE(Hud().ControlsGroup->interactable);
    EXPECT_TRUE(input->CanControl);
}

TEST_F(UIManagerTest, TheFaderRunsOnGameTimeSoAPausedGameKeepsItsControls) {
    engine::Time::SetTimeScale(0);
    World().RunSeconds(2);
    EXPECT_LT(ControlsAlpha(), 0.05f);
}

TEST_F(UIManagerTest, AFaderWithoutGroupsSkipsThem) {
    // The groups go away while the opening fade is still running, so the next frames meet the null
    // references.
    Hud().ControlsGroup = nullptr;
    Hud().HUDIndicatorGroup = nullptr;
    World().RunSeconds(0.2);
    EXPECT_FALSE(Log().Contains("error"));
}

TEST_F(UIManagerTest, CameraFocusKeepsThePauseInfoAndSkipButtonsOnTheEnvironmentsPanelThenPutsThemBack) {
    Hud().InfoButton->gameObject()->SetActive(true);  // shown once a level has given a hint
    GameObject* keep = GameObject::Create("Keep");
    auto* front = GameObject::Create("Front")->AddComponent<Lume::InstanceManager>();
    // This panel starts empty, so its children are exactly what onFocusCamera moved there.
    front->Controls = keep;
    Hud().onFocusCamera(true);
    EXPECT_TRUE(Hud().isFocus);
    for (const char* button : {"Pause", "Info", "Skip"})
        EXPECT_EQ(GameObject::Find((std::string("Keep/") + button).c_str())->transform()->Parent(),
                  keep->transform())
            << button;
    EXPECT_EQ(keep->transform()->Children().size(), 3u);
    Hud().onFocusCamera(false);
    EXPECT_FALSE(Hud().isFocus);
    EXPECT_TRUE(keep->transform()->Children().empty());
    EXPECT_NE(GameObject::Find("HUD/Controls/Pause"), nullptr);
}

TEST_F(UIManagerTest, CameraFocusWithoutTheEnvironmentsPanelStillFocusesAndSaysWhy) {
    Hud().onFocusCamera(true);
    EXPECT_TRUE(Hud().isFocus);
    EXPECT_NE(GameObject::Find("HUD/Controls/Pause"), nullptr);
    EXPECT_TRUE(Log().Contains("no InstanceManager.Controls"));
}

TEST_F(UIManagerTest, TheMissionPanelsShowTheRewardFocusAndAskForTheirAdvertisement) {
    struct Case {
        const char* name;
        void (UIManager::*open)(int);
        const char* advert;
    };
    // Both calls open the same panel and differ in the advertisement they ask for, so one body
    // tests them through a member function pointer.
    for (const Case& c : {Case{"complete", &UIManager::MissionComplete, "ShowingAdd"},
                          Case{"skip", &UIManager::MissionSkip, "ShowingRewardedVideo"}}) {
        SCOPED_TRACE(c.name);
        // Undo what the previous case left. Otherwise the panel and the focus would already be on,
        // and the log would still hold a ShowingAdd where the second case expects none.
        Log().lines.clear();
        Hud().Focus(false);
        Hud().MissionCompletePanel->SetActive(false);
        (Hud().*c.open)(275);
        EXPECT_TRUE(Shown("HUD/Complete"));
        EXPECT_EQ(GameObject::Find("HUD/Complete/Reward")->GetComponent<engine::TextField>()->text, "$275");
        EXPECT_TRUE(Hud().isFocus);
        EXPECT_EQ(Log().Count("ShowingAdd"), std::string(c.advert) == "ShowingAdd" ? 1u : 0u);
        EXPECT_EQ(Log().Count("ShowingRewardedVideo"), std::string(c.advert) == "ShowingAdd" ? 0u : 1u);
    }
    Hud().MissionFailed();
    EXPECT_TRUE(Shown("HUD/Failed"));
}

TEST_F(UIManagerTest, EveryLevelChangeRestoresTheTimeScaleShowsLoadingAndLoadsAfterTwoAndAHalfRealSeconds) {
    Prefs::SetInt("TotalLevels", 3);
    Prefs::SetInt("Activity", 0);
    engine::Time::SetTimeScale(0);
    Hud().Next();
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_TRUE(Shown("HUD/Loading"));
    EXPECT_EQ(Prefs::GetInt("Activity"), 1);
    // The load has to fall between 2.4 and 2.8 seconds after the call. Activity went from 0 to 1,
    // and row 1 is LevelB.
    World().RunSeconds(2.4);
    EXPECT_EQ(ActiveScene(), "Hud");
    World().RunSeconds(0.4);
    EXPECT_EQ(ActiveScene(), "LevelB");
}

TEST_F(UIManagerTest, NextPlaysTheFollowingLevelOrARandomOneAfterTheLast) {
    struct Case {
        int activity, total;
        bool random;
    };
    // With 3 levels the last is 2, so 0 and 1 go on to 1 and 2, while 2 and the out-of-range 5
    // draw a number from 0 to 2. Row 3 stays out of the draw.
    for (const Case& c : {Case{0, 3, false}, Case{1, 3, false}, Case{2, 3, true}, Case{5, 3, true}}) {
        SCOPED_TRACE(testing::Message() << "Activity " << c.activity << " of " << c.total);
        Prefs::SetInt("TotalLevels", c.total);
        Prefs::SetInt("Activity", c.activity);
        Hud().Next();
        const int next = Prefs::GetInt("Activity");
        if (c.random) {
            EXPECT_GE(next, 0);
            EXPECT_LT(next, c.total);
        } else {
            EXPECT_EQ(next, c.activity + 1);
        }
        World().RunSeconds(3);
        EXPECT_EQ(ActiveScene(), next == 1 ? "LevelB" : "LevelA");
        LoadHud();
    }
}

TEST_F(UIManagerTest, WithoutTotalLevelsFromTheMenuNextCountsTheTablesRows) {
    // TotalLevels is not set here. The table has four rows, so level 0 is not the last and Next
    // moves on to 1.
    Prefs::SetInt("Activity", 0);
    Hud().Next();
    EXPECT_EQ(Prefs::GetInt("Activity"), 1);
}

TEST_F(UIManagerTest, RestartPlaysTheSameLevelAndRandomLevelDrawsFromEveryLevel) {
    Prefs::SetInt("Activity", 1);
    Hud().Restart();
    World().RunSeconds(3);
    EXPECT_EQ(ActiveScene(), "LevelB");
    EXPECT_EQ(Prefs::GetInt("Activity"), 1);

    Prefs::SetInt("TotalLevels", 3);
    std::set<int> drawn;
    // Forty draws make a missed number very unlikely: with even odds it happens in about 3 of 10
    // million runs.
    for (int i = 0; i < 40; ++i) {
        // A HUD that is already loading ignores further changes, so each draw needs a new one.
        // RandomLevel stores its number at once, so there is no wait.
        LoadHud();
        Hud().RandomLevel();
        drawn.insert(Prefs::GetInt("Activity"));
    }
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2}));
}

TEST_F(UIManagerTest, ASecondLevelChangeWhileOneLoadsIsIgnored) {
    Prefs::SetInt("TotalLevels", 3);
    Prefs::SetInt("Activity", 0);
    Hud().Next();
    World().RunSeconds(1);
    // If these calls took effect, Next would store 2 and LoadScene would end in LevelA.
    Hud().Next();
    Hud().Restart();
    Hud().LoadScene("LevelA");
    EXPECT_EQ(Prefs::GetInt("Activity"), 1);
    // Now 3 seconds have passed since the first call but 2 since the ignored ones, so LevelB is
    // active only if they did not restart the delay.
    World().RunSeconds(2);
    EXPECT_EQ(ActiveScene(), "LevelB");
    EXPECT_TRUE(Log().Contains("a scene is already loading"));
}

TEST_F(UIManagerTest, AMissingRowOrASceneOutsideTheBuildIsReportedAndTheHudStaysUsable) {
    struct Case {
        int activity;
        const char* error;
    };
    // Both cases use the same HUD, so the second also shows that the first refusal did not leave
    // it marked as loading.
    for (const Case& c : {Case{3, "the scene \"Nowhere\" of level 3 is not in the build"},
                          Case{9, "level 9 has no row in the level-scene table (4 rows)"}}) {
        SCOPED_TRACE(c.activity);
        Prefs::SetInt("Activity", c.activity);
        Hud().Restart();
        EXPECT_FALSE(Shown("HUD/Loading"));
        EXPECT_TRUE(Log().Contains(c.error));
        World().RunSeconds(3);
        EXPECT_EQ(ActiveScene(), "Hud");
    }
}

TEST_F(UIManagerTest, ALoadThatFailsTakesTheLoadingScreenOffAgain) {
    // Broken is in the build, so the request is accepted and the failure comes when the delayed
    // load meets the unknown type.
    Hud().LoadScene("Broken");
    World().RunSeconds(3);
    EXPECT_EQ(ActiveScene(), "Hud");
    EXPECT_FALSE(Shown("HUD/Loading"));
    EXPECT_TRUE(Log().Contains("NoSuchType"));
    Hud().LoadScene("LevelA");  // and the HUD can load again
    World().RunSeconds(3);
    EXPECT_EQ(ActiveScene(), "LevelA");
}

TEST_F(UIManagerTest, SkipLevelWithoutAnActivitySaysSo) {
    Hud().SkipLevel();
    EXPECT_TRUE(Log().Contains("SkipActivity has no current activity"));
}

TEST_F(UIManagerTest, ChangeHintHidesTheInfoButtonSetsTheTextAndOpensThePanel) {
    Hud().ChangeHint("Look under the sofa");
    EXPECT_FALSE(Shown("HUD/Controls/Info"));
    EXPECT_EQ(Hud().HintTxt->text, "Look under the sofa");
    // This is half of the tween's 0.3 seconds, so the panel must be on its way; after 0.45 seconds
    // it must be at exactly full size.
    World().RunSeconds(0.15);
    const float half = GameObject::Find("HUD/Hint")->transform()->LocalScale().x;
    EXPECT_GT(half, 0.1f);
    EXPECT_LT(half, 1);
    World().RunSeconds(0.3);
    EXPECT_EQ(GameObject::Find("HUD/Hint")->transform()->LocalScale().x, 1);
}

// The info button reopens the hint, so it is there only once there is a hint to reopen.
TEST_F(UIManagerTest, WithoutAHintTheInfoButtonIsHiddenAndAnEmptyHintOpensNothing) {
    EXPECT_FALSE(Shown("HUD/Controls/Info"));
    // A hint of spaces counts as none and leaves the text empty. The frame gives a tween that was
    // started by mistake the chance to show.
    Hud().ChangeHint("   ");
    World().RunFrames(1);
    EXPECT_FALSE(GameObject::Find("HUD/Hint")->GetComponent<engine::Tween>()->IsPlaying()) << "not opened";
    EXPECT_FALSE(Shown("HUD/Controls/Info"));
    EXPECT_EQ(Hud().HintTxt->text, "");
}

TEST_F(UIManagerTest, DriveModeSwapsTheControlSetsAndTheRigFollowsInputRigState) {
    Hud().ChangeToDriveMode(true);
    EXPECT_FALSE(Shown("HUD/Walk"));
    EXPECT_TRUE(Shown("HUD/Drive"));
    Hud().ChangeToDriveMode(false);
    EXPECT_TRUE(Shown("HUD/Walk"));
    EXPECT_FALSE(Shown("HUD/Drive"));
    // InputRig refers to the Probe component, so the check reads that component's enabled flag and
    // not the active flag of the Rig object.
    Hud().InputRigState(false);
    EXPECT_FALSE(GameObject::Find("Rig")->GetComponent<test::Probe>()->Enabled());
    Hud().InputRigState(true);
    EXPECT_TRUE(GameObject::Find("Rig")->GetComponent<test::Probe>()->Enabled());
}

TEST_F(UIManagerTest, TheCutsceneOverlayIsShownAndHiddenAndResumeShowsTheEnvironmentsOverlay) {
    Hud().TimelineCanvasHandle(true);
    EXPECT_TRUE(Shown("HUD/Cutscene"));
    Hud().TimelineCanvasHandle(false);
    EXPECT_FALSE(Shown("HUD/Cutscene"));
    GameObject* overlay = GameObject::Create("Overlay");
    overlay->SetActive(false);
    // Resume acts on the canvas held by the InstanceManager, a different object from the HUD's own
    // Cutscene.
    GameObject::Create("Front")->AddComponent<Lume::InstanceManager>()->TimelineCanvas = overlay;
    Hud().Resume();
    EXPECT_TRUE(overlay->ActiveSelf());
}

TEST_F(UIManagerTest, PressButtonPlaysTheClickOnceAndIsSilentWithoutASound) {
    // The run record is reached through a global accessor and may hold earlier sounds, so the test
    // counts from its present size. The reference sees entries added later.
    auto& sounds = engine::RunRecord::Get().sounds;
    const size_t before = sounds.size();
    Hud().PressButton();
    ASSERT_EQ(sounds.size(), before + 1);
    EXPECT_NE(sounds.back().clip.find("click"), std::string::npos);
    EXPECT_EQ(sounds.back().source, "HUD");
    Hud().ButtonSound = nullptr;
    Hud().PressButton();
    EXPECT_EQ(sounds.size(), before + 1);
}

TEST(UIManagerHelpers, BoolFloatAndFloatBool) {
    // The helpers work from their arguments, so a HUD outside any scene is enough. BoolFloat picks
    // the second argument for true and the third for false; FloatBool goes back, giving true for 2
    // and false for -1 and for 2.1, which matches neither.
    const UIManager hud;
    EXPECT_EQ(hud.BoolFloat(true, 2, -1), 2);
    EXPECT_EQ(hud.BoolFloat(false, 2, -1), -1);
    EXPECT_TRUE(hud.FloatBool(2.0f, 2, -1));
    EXPECT_TRUE(hud.FloatBool(2.0f + 1e-7f, 2, -1));
    EXPECT_FALSE(hud.FloatBool(-1, 2, -1));
    EXPECT_FALSE(hud.FloatBool(2.1f, 2, -1));
}

}  // namespace
