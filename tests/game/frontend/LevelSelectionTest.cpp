/*
 * Runs the level-selection screen on scene text generated here and checks which buttons it
 * unlocks, what it stores in the preferences and which scene it moves to. Selection() writes the
 * screen and LevelA() the scene its levels load; the fixture's Start() builds both, starts the
 * screen and looks up its component. The unlocked level has to be in the preferences before the
 * first frame runs, because the screen picks it up in that frame. Tests that press something call
 * the component directly and then read the preferences, the log or the active scene.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/SceneLoading.h"
#include "game/frontend/LevelSelection.h"
#include "game/frontend/SceneDataHandler.h"
#include "tests/game/core/MissionTestScenes.h"

namespace {

using engine::GameObject;
using engine::Prefs;

// Four level buttons, locked in the scene data; every level plays LevelA, whose many objects make the
// load take a few frames.
std::string Selection() {
    std::string levels, buttons;
    for (int i = 0; i < 4; ++i) {
        // Doubled braces come out of fmt as single ones, so i = 2 gives "- {ref: grid/Level 2,
        // component: Button}".
        levels += fmt::format("          - {{ref: grid/Level {}, component: Button}}\n", i);
        // The order of the two children matters, because Usable() takes index 0 for the unlocked
        // look and index 1 for the locked one.
        buttons += fmt::format(R"(      - name: Level {}
        components: [{{type: Button, interactable: false}}]
        children:
          - {{name: Unlocked, active: false}}
          - {{name: Locked}}
)",
                               i);
    }
    return R"(scene: Levels
objects:
  - name: Selection
    components:
      - type: LevelSelection
        loading: {ref: loading}
        loadingSlider: {ref: loading/Bar, component: Image}
        ButtonSound: {asset: sounds/click}
        levels:
)" + levels +
           R"(      - {type: AudioSource, playOnAwake: false}
  - name: Grid
    id: grid
    children:
)" + buttons +
           R"(  - name: Loading
    id: loading
    active: false
    children:
      - {name: Bar, components: [{type: Image, fillAmount: 0}]}
  - name: Table
    components:
      - type: SceneDataHandler
        scenesData: [{SceneName: LevelA}, {SceneName: LevelA}, {SceneName: LevelA}, {SceneName: LevelA}]
)";
}

std::string LevelA() {
    std::string scene = "scene: LevelA\nobjects:\n";
    for (int i = 0; i < 30; ++i) scene += fmt::format("  - name: Thing {}\n", i);
    return scene;
}

struct LevelSelectionTest : ::testing::Test {
    void Start(int unlocked) {
        w.Build({{"Levels", Selection()}, {"LevelA", LevelA()}, {"MainMenu", ""}});
        w.Start("Levels");
        Prefs::SetInt("UnlockLevel", unlocked);
        w.World().Frames(1);
        selection = engine::FindObjectOfType<LevelSelection>();
    }
    // Usable, and showing the unlocked look rather than the locked one.
    static bool Usable(int level) {
        GameObject* button = GameObject::Find(fmt::format("Grid/Level {}", level));
        const auto& looks = button->transform()->Children();
        const bool unlockedLook =
            looks[0]->gameObject()->ActiveSelf() && !looks[1]->gameObject()->ActiveSelf();
        const bool interactable = button->GetComponent<engine::Button>()->interactable;
        // A button whose look and state disagree fails here without ending the test; the caller
        // still gets the interactable flag.
        EXPECT_EQ(unlockedLook, interactable) << "level " << level << " looks otherwise than it acts";
        return interactable;
    }

    test::ContentWorld w;
    LevelSelection* selection = nullptr;
};

TEST_F(LevelSelectionTest, ButtonsUpToTheHighestUnlockedLevelAreUsableAndTheOthersLocked) {
    struct Case {
        int unlocked;
        int usable;  // buttons 0 .. usable - 1
    };
    // The usable count is the unlocked level limited to 0..3, plus one: 2 gives buttons 0 to 2, 9
    // stops at the four there are, and -3 still leaves button 0 usable.
    for (const Case& c : {Case{0, 1}, Case{2, 3}, Case{4, 4}, Case{9, 4}, Case{-3, 1}}) {
        SCOPED_TRACE(c.unlocked);
        Start(c.unlocked);
        for (int level = 0; level < 4; ++level) EXPECT_EQ(Usable(level), level < c.usable) << level;
        // The component keeps the stored number as it was, so 9 and -3 are limited for the buttons
        // only.
        EXPECT_EQ(selection->unlockLevelNum, c.unlocked);
        EXPECT_TRUE(w.World().Log().Contains(fmt::format("Unlocked Level : {}", c.unlocked)));
    }
}

TEST_F(LevelSelectionTest, StartCountsTheLevelsAndFindsTheTable) {
    Start(0);
    EXPECT_EQ(Prefs::GetInt("TotalLevels"), 4);
    // The scene text gives LevelSelection no DataHandler, so a value here means the component
    // found the table by itself.
    EXPECT_NE(selection->DataHandler.Get(), nullptr);
}

TEST_F(LevelSelectionTest, PlayingALevelSetsItLoadsItAndTheBarReachesTheEndFirst) {
    Start(3);
    // Time stands still, as in a paused game, so the check below shows that PlayLevel() sets the
    // scale back to 1.
    engine::Time::SetTimeScale(0);
    selection->PlayLevel(2);
    EXPECT_EQ(Prefs::GetInt("Activity"), 2);
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    // Find() passes over inactive objects and the loading screen starts inactive, so finding it
    // means it was switched on.
    EXPECT_TRUE(GameObject::Find("Loading"));
    // The bar shows each frame's progress; the screen is gone with the frame that shows the full bar, so
    // what shows there is read from the progress that frame began with.
    float progress = 0;
    // The limit of 30 frames turns a load that never ends into a failed check instead of an
    // endless loop.
    for (int frame = 0; frame < 30 && w.Active() == "Levels"; ++frame) {
        // Without a loading operation the progress counts as 0, which is the empty bar.
        progress = selection->asynLoading ? selection->asynLoading->progress : 0;
        w.World().Frames(1);
        if (GameObject* bar = GameObject::Find("Loading/Bar")) {
            EXPECT_EQ(bar->GetComponent<engine::Image>()->FillAmount(), Lume::LoadBarFraction(progress));
        }
    }
    EXPECT_EQ(w.Active(), "LevelA");
    EXPECT_GE(progress, 0.9f) << "the last frame on this screen showed the full bar";
}

TEST_F(LevelSelectionTest, BackGoesToTheMainMenu) {
    Start(0);
    selection->BackButton();
    w.Run(0.5);
    EXPECT_EQ(w.Active(), "MainMenu");
}

TEST_F(LevelSelectionTest, ALevelWithoutARowIsReportedAndChangesNothing) {
    Start(0);
    // A value other than the default 0 and the requested 7 shows that the refused press neither
    // cleared nor replaced it.
    Prefs::SetInt("Activity", 1);
    selection->PlayLevel(7);
    EXPECT_EQ(Prefs::GetInt("Activity"), 1);
    EXPECT_FALSE(GameObject::Find("Loading"));
    EXPECT_TRUE(w.World().Log().Contains("level 7 has no row in the level-scene table (4 rows)"));
}

}  // namespace
