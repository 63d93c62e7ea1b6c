/*
 * Runs Lume activities in a mission scene through their whole life: chosen by level, started,
 * completed, skipped, failed or switched off. The level is the "Activity" preference, which Load
 * sets before loading the scene. ActivityManager then picks an entry in Init or NextActivity, and
 * its other operations act on the activity it picked. Results are read from probe counters, HUD
 * panels, the "Cash" and "UnlockLevel" preferences and the log. Two tests at the end build smaller
 * scenes of their own, for an activity that is inactive in the data and for a scene without HUD or
 * save services.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/TextField.h"
#include "game/core/Activity.h"
#include "game/core/ActivityManager.h"
#include "game/core/UIManager.h"
#include "tests/TestSupport.h"
#include "tests/engine/core/Probe.h"
#include "tests/game/core/MissionTestScenes.h"

namespace {

using engine::GameObject;
using engine::Prefs;
using Lume::Activity;
using Lume::ActivityManager;

// Three activities: "Tidy" for level 0, "Story" for level 1, and "Shadow", a second entry for level 1
// that must never start. Each list pings a probe of its own.
std::string Scene(const std::string& extraActivityFields = {}) {
    // All three start lists ping the one Started probe, so its count tells how many ran and the
    // active object tells which. References in the scene go by id while Pings looks up by name,
    // which is why the failure probe is failedList in the data and FailList in the tests. The
    // extra text continues Tidy's component, so its lines need the eight-space indent.
    return "scene: Mission\nobjects:\n" + test::CoreObjects() + test::HudObject() + R"(  - name: Spot
    id: spot
    position: [3, 0, -2]
    rotation: [0, 90, 0]
  - {name: Started, id: started, components: [{type: Test.Probe}]}
  - {name: Completed, id: completed, components: [{type: Test.Probe}]}
  - {name: FailList, id: failedList, components: [{type: Test.Probe}]}
  - name: Activities
    components:
      - type: Lume.ActivityManager
        Activity:
          - {LevelIndex: 0, m_Activity: {ref: tidy, component: Lume.Activity}}
          - {LevelIndex: 1, m_Activity: {ref: story, component: Lume.Activity}}
          - {LevelIndex: 1, m_Activity: {ref: shadow, component: Lume.Activity}}
  - name: Tidy
    id: tidy
    components:
      - type: Lume.Activity
        Cash: 150
        OnInitDelayTimer: 0.5
        PlayerInitPosition: {ref: spot}
        OnInit: [{target: started, call: Test.Probe.Ping}]
        OnComplete: [{target: completed, call: Test.Probe.Ping}]
        OnFailed: [{target: failedList, call: Test.Probe.Ping}]
)" + extraActivityFields +
           R"(  - name: Story
    id: story
    components:
      - {type: Lume.Activity, OnInit: [{target: started, call: Test.Probe.Ping}]}
  - name: Shadow
    id: shadow
    components:
      - {type: Lume.Activity, OnInit: [{target: started, call: Test.Probe.Ping}]}
)";
}

struct ActivityTest : ::testing::Test {
    // The scene text names Test.Probe as a component type, so the type has to be registered before
    // a scene is loaded.
    ActivityTest() { test::Probe::EnsureRegistered(); }

    // Stops short of calling Init, so each test decides when an activity is chosen. Each call
    // loads a new scene and replaces the manager pointer, so activity pointers from an earlier
    // Load must not be kept.
    void Load(int level, const std::string& extra = {}) {
        Prefs::SetInt("Activity", level);
        world.LoadSceneText(Scene(extra), "Mission");
        manager = engine::FindObjectOfType<ActivityManager>();
        ASSERT_NE(manager, nullptr);
        world.Frames(1);
    }
    static Activity* Named(const char* name) {
        // Includes inactive objects, because activities that are not running are switched off.
        for (Activity* a : engine::FindObjectsOfType<Activity>(true))
            if (a->gameObject()->Name() == name) return a;
        return nullptr;
    }
    // For names that are in the scene only: Named gives null for others and the result is used
    // unchecked.
    static bool Active(const char* name) { return Named(name)->gameObject()->ActiveSelf(); }
    static int Pings(const char* name) { return GameObject::Find(name)->GetComponent<test::Probe>()->pings; }
    // False both when the lookup finds nothing and when the panel it finds is switched off, so a
    // hidden panel needs no separate case.
    static bool Shown(const char* path) {
        GameObject* panel = GameObject::Find(path);
        return panel && panel->ActiveSelf();
    }

    test::TestWorld world;
    ActivityManager* manager = nullptr;
};

TEST_F(ActivityTest, NoActivityRunsBeforeTheManagerChoosesOne) {
    // Load has already run one frame without Init, so anything active or logged here would be an
    // activity starting by itself.
    Load(0);
    EXPECT_FALSE(Active("Tidy"));
    EXPECT_FALSE(Active("Story"));
    EXPECT_FALSE(world.Log().Contains("Activity Start"));
}

TEST_F(ActivityTest, TheManagerStartsTheFirstActivityWhoseLevelIndexIsTheCurrentLevel) {
    struct Case {
        int level;
        const char* started;  // nullptr: none
    };
    // Level 1 matches both Story and Shadow, and the earlier list entry wins. Level 7 matches
    // none.
    for (const Case& c : {Case{0, "Tidy"}, Case{1, "Story"}, Case{7, nullptr}}) {
        SCOPED_TRACE(c.level);
        Load(c.level);
        manager->Init();
        // Checks all three names each time, so a second activity left running fails as surely as
        // the right one not starting.
        for (const char* name : {"Tidy", "Story", "Shadow"})
            EXPECT_EQ(Active(name), c.started && std::string(name) == c.started) << name;
        if (c.started) {
            EXPECT_EQ(manager->currentActivity.Get(), Named(c.started));
            EXPECT_TRUE(world.Log().Contains(std::string(c.started) + " Activity Start"));
        } else {
            EXPECT_FALSE(manager->currentActivity);
            EXPECT_TRUE(world.Log().Contains("no activity has LevelIndex 7"));
        }
    }
}

TEST_F(ActivityTest, ALevelWithoutAnActivityKeepsThePreviousCurrentActivityButSwitchesAllOff) {
    Load(0);
    manager->Init();
    // No entry has LevelIndex 9, so the search fails while Tidy is still running.
    Prefs::SetInt("Activity", 9);
    manager->NextActivity();
    EXPECT_FALSE(Active("Tidy"));
    EXPECT_EQ(manager->currentActivity.Get(), Named("Tidy"));
}

TEST_F(ActivityTest, StartPlacesThePlayerAndRunsOnInitAfterItsDelayNeverInsideTheStart) {
    Load(0);
    manager->Init();
    const engine::Transform* player = GameObject::Find("Player")->transform();
    // The coordinates of Spot, which Tidy names as its PlayerInitPosition.
    EXPECT_NEAR(player->Position().x, 3, 1e-4);
    EXPECT_NEAR(player->Position().z, -2, 1e-4);
    EXPECT_EQ(Pings("Started"), 0);
    // 0.45 s is just short of Tidy's 0.5 s delay, and the 0.1 s below brings the total to 0.55 s,
    // just past it.
    world.World().RunSeconds(0.45);
    EXPECT_EQ(Pings("Started"), 0);
    world.World().RunSeconds(0.1);
    EXPECT_EQ(Pings("Started"), 1);
}

TEST_F(ActivityTest, AZeroStartDelayStillWaitsForTheNextFrame) {
    Load(1);
    manager->Init();
    // Story sets no delay, yet its list must not have run by the time Init returns.
    EXPECT_EQ(Pings("Started"), 0);
    world.Frames(1);
    EXPECT_EQ(Pings("Started"), 1);
    // Tidy comes earlier in the scene but is switched off, and this search without the inactive
    // flag passes over it.
    EXPECT_EQ(engine::FindObjectOfType<Activity>()->gameObject()->Name(), "Story");
}

TEST_F(ActivityTest, OnActivityInitRunsTheStartListOnceMore) {
    Load(1);
    manager->Init();
    world.Frames(1);
    Named("Story")->OnActivityInit();
    // The repeated start list also gets a frame to run in, as after Init. The total of 2 is one
    // ping from Init and one from the call above.
    world.Frames(1);
    EXPECT_EQ(Pings("Started"), 2);
}

TEST_F(ActivityTest, CompletionShowsThePanelPaysUnlocksReportsAndRunsTheCompletionList) {
    Load(0);
    manager->Init();
    // Payments are compared with the balance before the completion, so the test does not depend on
    // what the player started with.
    const int cash = Prefs::GetInt("Cash");
    Named("Tidy")->ActivityComplete(0.0f);
    // Even a delay of zero gets one frame before the results are read.
    world.Frames(1);
    EXPECT_TRUE(Shown("HUD/Complete"));
    EXPECT_EQ(GameObject::Find("HUD/Complete/Reward")->GetComponent<engine::TextField>()->text, "$150");
    EXPECT_EQ(Prefs::GetInt("Cash"), cash + 150);
    // Level 0 was the newest unlocked level, so finishing it moves the mark to 1.
    EXPECT_EQ(Prefs::GetInt("UnlockLevel"), 1);
    EXPECT_TRUE(Lume::UIManager::Instance()->isFocus);
    EXPECT_TRUE(world.Log().Contains("ShowingAdd"));
    EXPECT_FALSE(world.Log().Contains("ShowingRewardedVideo"));
    EXPECT_TRUE(world.Log().Contains("Tidy Activity Completed"));
    EXPECT_EQ(Pings("Completed"), 1);
    EXPECT_EQ(Pings("FailList"), 0);
}

TEST_F(ActivityTest, ASkipPaysTheSameAndRunsTheCompletionListWithARewardedAdvertisement) {
    Load(0);
    manager->Init();
    const int cash = Prefs::GetInt("Cash");
    // No frame runs after the skip: panel, payment and completion list are all expected by the
    // time the call returns.
    manager->SkipActivity();
    EXPECT_TRUE(Shown("HUD/Complete"));
    EXPECT_EQ(GameObject::Find("HUD/Complete/Reward")->GetComponent<engine::TextField>()->text, "$150");
    EXPECT_EQ(Prefs::GetInt("Cash"), cash + 150);
    EXPECT_EQ(Prefs::GetInt("UnlockLevel"), 1);
    EXPECT_TRUE(world.Log().Contains("ShowingRewardedVideo"));
    // A skip shows the rewarded advertisement in place of the ordinary one, not in addition to it.
    EXPECT_EQ(world.Log().Count("ShowingAdd"), 0u);
    EXPECT_TRUE(world.Log().Contains("Tidy Activity Skipped"));
    EXPECT_EQ(Pings("Completed"), 1);
}

TEST_F(ActivityTest, FailureShowsTheFailedPanelRunsTheFailureListAndPaysNothing) {
    Load(0);
    manager->Init();
    const int cash = Prefs::GetInt("Cash");
    manager->CurrentActivityFailed();
    EXPECT_TRUE(Shown("HUD/Failed"));
    EXPECT_FALSE(Shown("HUD/Complete"));
    EXPECT_EQ(Prefs::GetInt("Cash"), cash);
    // Still 0: a failed level does not open the next one.
    EXPECT_EQ(Prefs::GetInt("UnlockLevel"), 0);
    EXPECT_TRUE(world.Log().Contains("Tidy Activity Failed"));
    EXPECT_TRUE(world.Log().Contains("ShowingAdd"));
    EXPECT_EQ(Pings("FailList"), 1);
    EXPECT_EQ(Pings("Completed"), 0);
}

TEST_F(ActivityTest, CurrentActivityCompleteCompletesAtOnceAndReportsASkip) {
    Load(0);
    manager->Init();
    // Acts without a frame in between, unlike ActivityComplete with its delay argument, and logs
    // both a completion and a skip.
    manager->CurrentActivityComplete();
    EXPECT_TRUE(Shown("HUD/Complete"));
    EXPECT_TRUE(world.Log().Contains("Tidy Activity Completed"));
    EXPECT_TRUE(world.Log().Contains("Tidy Skip"));
}

TEST_F(ActivityTest, OnlyFinishingTheNewestUnlockedLevelUnlocksTheNext) {
    struct Case {
        int level, unlocked, after;
    };
    // The mark moves only when the level played equals it: 0 with 0 gives 1 and 1 with 1 gives 2,
    // while replaying level 0 or 1 with a higher mark leaves it as it was.
    for (const Case& c : {Case{0, 0, 1}, Case{1, 3, 3}, Case{1, 1, 2}, Case{0, 2, 2}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", unlocked " << c.unlocked);
        Prefs::SetInt("UnlockLevel", c.unlocked);
        Load(c.level);
        manager->Init();
        manager->CurrentActivityComplete();
        EXPECT_EQ(Prefs::GetInt("UnlockLevel"), c.after);
    }
}

TEST_F(ActivityTest, EveryCompletionRequestPaysAgain) {
    Load(0);
    manager->Init();
    const int cash = Prefs::GetInt("Cash");
    manager->CurrentActivityComplete();
    manager->CurrentActivityComplete();
    // Two completions at 150 each. Nothing remembers that the activity has already been paid.
    EXPECT_EQ(Prefs::GetInt("Cash"), cash + 300);
    EXPECT_EQ(Pings("Completed"), 2);
}

TEST_F(ActivityTest, ADelayedCompletionWaitsInGameTimeAndNeverFiresWhilePaused) {
    Load(0);
    manager->Init();
    Named("Tidy")->ActivityComplete(2.0f);
    engine::Time::SetTimeScale(0);
    // Five seconds at time scale zero use up none of the two-second delay.
    world.World().RunSeconds(5);
    EXPECT_FALSE(Shown("HUD/Complete"));
    engine::Time::SetTimeScale(1);
    // 1.9 s of game time is still short of the delay, and the 0.2 s below takes it to 2.1 s.
    world.World().RunSeconds(1.9);
    EXPECT_FALSE(Shown("HUD/Complete"));
    world.World().RunSeconds(0.2);
    EXPECT_TRUE(Shown("HUD/Complete"));
}

TEST_F(ActivityTest, SwitchingTheActivityOffDropsItsPendingCompletionAndStartList) {
    Load(0);
    manager->Init();
    Named("Tidy")->ActivityComplete(1.0f);
    Prefs::SetInt("Activity", 1);
    manager->NextActivity();  // the story starts; the tidy-up is switched off
    // Outlasts both things Tidy had waiting, its completion after 1 s and its start list after 0.5
    // s.
    world.World().RunSeconds(2);
    EXPECT_FALSE(Shown("HUD/Complete"));
    EXPECT_EQ(Pings("Started"), 1);  // the story's, not the tidy-up's
}

TEST_F(ActivityTest, WithoutACurrentActivityTheManagersOperationsSayWhyAndDoNothing) {
    // No entry has LevelIndex 5, so Init leaves the manager without a current activity.
    Load(5);
    manager->Init();
    manager->CurrentActivityComplete();
    manager->CurrentActivityFailed();
    manager->SkipActivity();
    EXPECT_FALSE(Shown("HUD/Complete"));
    EXPECT_FALSE(Shown("HUD/Failed"));
    for (const char* op : {"CurrentActivityComplete", "CurrentActivityFailed", "SkipActivity"})
        EXPECT_TRUE(world.Log().Contains(std::string(op) + " has no current activity")) << op;
}

// The scene data should keep activities active; one that is inactive there wakes only when chosen and
// must run then instead of switching itself off.
TEST(ActivityInactiveInData, StartsWhenTheManagerChoosesIt) {
    // No fixture here, so the probe type is registered by hand before the scene that names it is
    // loaded.
    test::Probe::EnsureRegistered();
    test::TestWorld world;
    world.LoadSceneText(R"(scene: Mission
objects:
  - {name: Started, id: started, components: [{type: Test.Probe}]}
  - name: Activities
    components:
      - type: Lume.ActivityManager
        Activity: [{LevelIndex: 0, m_Activity: {ref: tidy, component: Lume.Activity}}]
  - name: Tidy
    id: tidy
    active: false
    components:
      - {type: Lume.Activity, OnInit: [{target: started, call: Test.Probe.Ping}]}
)",
                        "Mission");
    // Called straight after loading, before any frame, so being chosen is what first wakes Tidy.
    engine::FindObjectOfType<ActivityManager>()->Init();
    world.Frames(2);
    EXPECT_TRUE(GameObject::Find("Tidy"));
    EXPECT_EQ(GameObject::Find("Started")->GetComponent<test::Probe>()->pings, 1);
    EXPECT_TRUE(world.Log().Contains("Tidy Activity Start"));
}

// The scene has only the manager and one activity. Each missing service costs its own step and a
// log line, and the completion still goes through to its report.
TEST(ActivityWithoutServices, CompletionSaysWhatIsMissingAndStillReports) {
    test::TestWorld world;
    world.LoadSceneText(R"(scene: Bare
objects:
  - name: Activities
    components:
      - type: Lume.ActivityManager
        Activity: [{LevelIndex: 0, m_Activity: {ref: tidy, component: Lume.Activity}}]
  - {name: Tidy, id: tidy, components: [{type: Lume.Activity, Cash: 40}]}
)",
                        "Bare");
    auto* manager = engine::FindObjectOfType<ActivityManager>();
    manager->Init();
    manager->CurrentActivityComplete();
    EXPECT_TRUE(world.Log().Contains("no UIManager (HUD) to show the completion"));
    // The message carries the activity's own Cash of 40, so the log shows how much was lost.
    EXPECT_TRUE(world.Log().Contains("no SaveManager in the loaded scenes, the reward of 40 is not paid"));
    EXPECT_TRUE(world.Log().Contains("Tidy Activity Completed"));
    EXPECT_EQ(Prefs::GetInt("Cash"), 0);
}

}  // namespace
