/*
 * Runs the loading of an environment scene on top of the gameplay scene: a progress panel covers
 * the wait, then the cameras are chosen and the level's activity starts. `Load` builds small
 * scenes in memory, starts Play and keeps a pointer to the loader. The loading itself begins in
 * the frames run afterwards, so a test may still change the loader, the time scale or a preference
 * between `Load` and the first frame. Outcomes are read from the panel, the slider, the log and
 * the list of loaded scenes.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Scalar.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextField.h"
#include "game/core/ActivityManager.h"
#include "game/core/EnvironmentSceneLoadManager.h"
#include "game/core/SceneLoading.h"
#include "game/core/UIManager.h"
#include "game/player/CameraManager.h"
#include "tests/TestSupport.h"
#include "tests/game/core/MissionTestScenes.h"

namespace {

using engine::GameObject;
using Lume::EnvironmentSceneLoadManager;

// The gameplay scene adds "Rooms" (or whatever `environments` lists); Rooms has the task front, the
// level's activity and enough objects for the load to take several frames.
std::string PlayScene(const std::string& environments) {
    // `environments` is pasted in as YAML text, so it has to be a list such as [Rooms] or []. The
    // panel and both cameras start inactive, so finding one active later proves that the load
    // switched it on.
    return "scene: Play\nobjects:\n" + test::CoreObjects() +
           test::HudObject("        TimelineCanvas: {ref: hud/Overlay}\n", "      - {name: Overlay}\n") +
           R"(  - name: Rig
    id: rig
    components:
      - {type: Lume.CameraManager, MainCameraIndoor: {ref: rig/Indoor}, MainCameraOutdoor: {ref: rig/Outdoor}}
    children:
      - {name: Indoor, active: false}
      - {name: Outdoor, active: false}
  - name: Environment
    components:
      - type: Lume.EnvironmentSceneLoadManager
        sceneName: )" +
           environments + R"(
        Loading: {ref: panel}
        LoadingSlider: {ref: panel/Bar, component: Slider}
        LoadingText: {ref: panel/Percent, component: TextField}
  - name: Panel
    id: panel
    active: false
    children:
      - {name: Bar, components: [{type: Slider}]}
      - {name: Percent, components: [{type: TextField}]}
)";
}

// The overlay here is called Cutscene while the HUD's own is called Overlay, which lets a test
// tell whose canvas the UIManager holds once the rooms are in.
std::string RoomsScene() {
    std::string rooms = R"(scene: Rooms
objects:
  - name: Front
    components:
      - {type: Lume.InstanceManager, TimelineCanvas: {ref: overlay}}
  - {name: Cutscene, id: overlay}
  - name: Activities
    components:
      - type: Lume.ActivityManager
        Activity: [{LevelIndex: 0, m_Activity: {ref: tidy, component: Lume.Activity}}]
  - {name: Tidy, id: tidy, components: [{type: Lume.Activity}]}
)";
    for (int i = 0; i < 24; ++i) rooms += fmt::format("  - name: Furniture {}\n", i);
    return rooms;
}

struct EnvironmentTest : ::testing::Test {
    // Can be called again within one test: it rebuilds the scenes and looks the loader up anew, so
    // a pointer kept from an earlier round must not be used.
    void Load(const std::string& environments = "[Rooms]") {
        w.Build({{"Play", PlayScene(environments)}, {"Rooms", RoomsScene()}, {"Empty", ""}});
        w.Start("Play");
        loader = engine::FindObjectOfType<EnvironmentSceneLoadManager>();
        ASSERT_NE(loader, nullptr);
    }
    // A path that finds no object counts as not shown, the same as an inactive one.
    static bool Shown(const char* path) {
        GameObject* o = GameObject::Find(path);
        return o && o->ActiveSelf();
    }
    std::string Percent() const { return loader->LoadingText->text; }
    static bool Loaded() { return engine::SceneManager::Get().FindScene("Rooms") != nullptr; }
    void Frames(int n) { w.World().Frames(n); }
    bool Logged(const std::string& text) { return w.World().Log().Contains(text); }

    test::ContentWorld w;
    EnvironmentSceneLoadManager* loader = nullptr;
};

TEST(LoadBar, TheFullBarIsTheProgressAtWhichOnlyActivationIsLeft) {
    struct Case {
        float progress, fraction;
    };
    // The bar is full at 0.9, so 0.45 gives 0.45 / 0.9 = 0.5. A progress of 1 would give 1.11 and
    // is held at 1, and -0.2 is held at 0.
    for (const Case& c : {Case{0, 0}, Case{0.45f, 0.5f}, Case{0.9f, 1}, Case{1, 1}, Case{-0.2f, 0}})
        EXPECT_NEAR(Lume::LoadBarFraction(c.progress), c.fraction, 1e-6) << c.progress;
}

TEST_F(EnvironmentTest, TheBarRunsFromNoneToFullBehindThePanelThenTheLevelStarts) {
    Load();
    // Each frame's text against the progress the load reported when that frame began.
    std::vector<std::pair<float, std::string>> shown;
    float progress = 0;
    // The panel is still hidden before the first frame, so frame 0 is let through unconditionally.
    // After that the loop ends when the panel goes, and 100 frames is the cap for a load that
    // never finishes.
    for (int frame = 0; frame < 100 && (frame == 0 || Shown("Panel")); ++frame) {
        // There is no operation until the load has begun; until then the progress stays 0, which
        // matches a text of "0%".
        if (loader->operation) progress = loader->operation->progress;
        Frames(1);
        if (Shown("Panel")) shown.emplace_back(progress, Percent());
    }
    ASSERT_TRUE(Loaded());
    ASSERT_GE(shown.size(), 3u) << "the load spreads over frames";
    EXPECT_EQ(shown.front().second, "0%");
    EXPECT_EQ(shown.back().second, "100%") << "a frame shows the full bar before the rooms go live";
    // Recomputes each text from the sampled progress: a reported 0.45 becomes the fraction 0.5 and
    // so "50%".
    for (const auto& [reported, text] : shown)
        EXPECT_EQ(text, fmt::format("{}%", engine::RoundToInt(Lume::LoadBarFraction(reported) * 100)));
    EXPECT_EQ(loader->LoadingSlider->Value(), 1);
    EXPECT_FALSE(Shown("Panel"));
    EXPECT_TRUE(Logged("Tidy Activity Start"));
    // The canvas now comes from the added scene, replacing the Overlay that the HUD was wired to.
    EXPECT_EQ(Lume::UIManager::Instance()->TimelineCanvas.Get(), GameObject::Find("Cutscene"));
}

TEST_F(EnvironmentTest, TheEnvironmentsCameraModeChoosesTheMainCamera) {
    // Each round loads afresh, so both cameras are inactive again and the first mode cannot
    // influence the second.
    for (auto mode : {Lume::CameraMode::Indoor, Lume::CameraMode::OutDoor}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Load();
        loader->m_CameraMode = mode;
        w.Run(1);
        ASSERT_TRUE(Loaded());
        auto* rig = Lume::CameraManager::Instance();
        EXPECT_EQ(rig->MainCameraIndoor->ActiveSelf(), mode == Lume::CameraMode::Indoor);
        EXPECT_EQ(rig->MainCameraOutdoor->ActiveSelf(), mode == Lume::CameraMode::OutDoor);
    }
}

TEST_F(EnvironmentTest, APausedGameIsUnpausedWhenTheEnvironmentLoadBegins) {
    Load();
    // Set after `Load`, because it is the first frame of the environment load that puts the scale
    // back to 1.
    engine::Time::SetTimeScale(0);
    Frames(1);
    EXPECT_EQ(engine::Time::TimeScale(), 1);
}

TEST_F(EnvironmentTest, LoadSceneAddsAnotherSceneTheSameWay) {
    // Starts with a different environment, so that Rooms and its activity can only come from the
    // later `LoadScene` call.
    Load("[Empty]");
    w.Run(0.5);
    EXPECT_NE(engine::SceneManager::Get().FindScene("Empty"), nullptr);
    loader->LoadScene("Rooms");
    w.Run(0.5);
    EXPECT_TRUE(Loaded());
    EXPECT_TRUE(Logged("Tidy Activity Start"));
}

TEST_F(EnvironmentTest, AnEnvironmentIndexOutsideTheListIsReportedAndNothingLoads) {
    struct Case {
        const char* list;
        int index;
    };
    // Covers index 0 of an empty list, the index just past a list of one, and a negative index.
    for (const Case& c : {Case{"[]", 0}, Case{"[Rooms]", 1}, Case{"[Rooms]", -1}}) {
        SCOPED_TRACE(testing::Message() << c.list << " at " << c.index);
        Load(c.list);
        // The key must keep exactly this spelling, which the expected message also quotes.
        engine::Prefs::SetInt("EnironmentIndex", c.index);
        w.Run(0.5);
        EXPECT_FALSE(Loaded());
        EXPECT_FALSE(Shown("Panel"));
        EXPECT_TRUE(Logged(fmt::format("\"EnironmentIndex\" {} is outside sceneName", c.index)));
    }
}

TEST_F(EnvironmentTest, AnEnvironmentOutsideTheBuildIsReportedAndThePanelTakenOff) {
    // Attic is not among the scenes given to `Build`, so the load fails after the list index was
    // accepted.
    Load("[Attic]");
    w.Run(0.5);
    EXPECT_FALSE(Shown("Panel"));
    EXPECT_TRUE(Logged("the environment \"Attic\" did not load, no level starts"));
    // Matches the start text of whichever activity might run, not only Tidy's.
    EXPECT_FALSE(Logged("Activity Start"));
}

TEST_F(EnvironmentTest, AnEnvironmentWithoutActivitiesOrFrontIsReported) {
    // This scene does load but brings neither component. Both messages are expected from one run,
    // so the first missing part must not stop the check for the second.
    Load("[Empty]");
    w.Run(0.5);
    EXPECT_TRUE(Logged("the environment has no ActivityManager"));
    EXPECT_TRUE(Logged("no InstanceManager in the environment"));
}

}  // namespace
