// Every walkthrough of content/walkthroughs/ played headless through the real scenes, from the splash.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Texture.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/TrailRenderer.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/RunRecord.h"
#include "engine/platform/Screen.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/SceneManager.h"
#include "engine/timeline/CutsceneDirector.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/UiInputActions.h"
#include "engine/vehicle/Car.h"
#include "game/ai/AIController.h"
#include "game/ai/AIState.h"
#include "game/ai/PathManager.h"
#include "game/ai/PathTarget.h"
#include "game/core/DialogueManager.h"
#include "game/core/GameManager.h"
#include "game/core/HumanoidBehavior.h"
#include "game/core/TimelineManager.h"
#include "game/core/Timer.h"
#include "game/core/UIManager.h"
#include "game/core/Walkthrough.h"
#include "game/frontend/DataManager.h"
#include "game/frontend/PrefKeys.h"
#include "game/frontend/SaveLoadData.h"
#include "game/frontend/SceneDataHandler.h"
#include "game/player/ControllerInputManager.h"
#include "game/vehicles/GunMechanics.h"
#include "tests/TestSupport.h"

namespace {

using engine::GameObject;
using engine::Prefs;

// Ends in a slash because the tests append a bare walkthrough name and ".yaml" to it.
const std::string kWalkthroughs = std::string(FW_SOURCE_DIR) + "/content/walkthroughs/";

// Plays one walkthrough in one world and lets a test stop it at chosen moments. A test calls Begin
// once, then Until or walk.RunUntil to advance to a log line or a condition and check the state
// there, and mostly Finish to run the remaining steps and report what the walkthrough itself found
// wrong. GoogleTest constructs the fixture anew for each TEST_F, so neither member is shared
// between tests. The static helpers look at the live scene or the run record, so their answers
// hold just for the moment of the call.
struct WalkthroughTest : ::testing::Test {
    // The input actions are registered here so that they are in place before any test can call
    // Begin.
    WalkthroughTest() : walk(world.World()) { engine::RegisterUiInputActions(world.World()); }

    // Takes the bare name, without folder or extension. Each problem found while starting is added
    // as a non-fatal failure, so they are all listed and the test goes on. Tests that write a
    // script of their own call walk.Begin with the full path instead.
    void Begin(const std::string& name) {
        for (const std::string& p : walk.Begin(kWalkthroughs + name + ".yaml")) ADD_FAILURE() << p;
    }
    // Advances the walkthrough until the text is logged or the limit of 120 is reached. A fatal
    // assertion leaves just the function it stands in, so after a timeout the test body carries on
    // with its next line, and later failures may follow from this one.
    void Until(const std::string& log) { ASSERT_TRUE(walk.RunUntilLog(log, 120)) << "never logged: " << log; }
    // The walkthrough's own problems are listed once it has run to its end; if it does not get
    // there, the assertion returns first and the timeout is the failure to look at.
    void Finish() {
        ASSERT_TRUE(walk.RunToEnd(300, 8));
        for (const std::string& p : walk.Problems()) ADD_FAILURE() << p;
    }
    // The flow without the tasks, as "kind name@level".
    std::vector<std::string> Levels() const {
        // The number after the @ is the level's index from zero, while names may count from one:
        // completing the first level gives "completed Level 1@0". Comparing whole lists also
        // catches a level that starts twice or an event out of order.
        std::vector<std::string> levels;
        for (const Lume::MissionEvent& e : walk.Flow())
            if (e.kind != "task") levels.push_back(e.kind + " " + e.name + "@" + std::to_string(e.level));
        return levels;
    }
    // Gives the time of the first line that contains the text, so for a task that is logged again
    // after a retry it is the first attempt that counts. When there is no such line the failure is
    // recorded and -1 returned, which lets the calling check finish instead of ending the test.
    double TimeOf(const std::string& text) const {
        for (const engine::LogLine& line : world.Log().lines)
            if (line.text.find(text) != std::string::npos) return line.time;
        ADD_FAILURE() << "never logged: " << text;
        return -1;
    }
    // The object has to be found and to carry a TextField, since nothing here guards against null.
    // Where a text appears late, wait with Shown first and read it afterwards.
    static std::string Text(const char* path) {
        return GameObject::Find(path)->GetComponent<engine::TextField>()->text;
    }
    // Takes an object that Find does not return as hidden, so a misspelt path also reads as
    // hidden. A check for false means most when the same path is seen shown elsewhere.
    static bool Shown(const char* path) { return GameObject::Find(path) != nullptr; }
    // Searches the whole record for part of a clip's name, so it tells that a sound was played but
    // not when. Where the moment matters, remember the size of the list beforehand and look at the
    // entries after it, as the intro test does.
    static bool Played(const std::string& clip) {
        const auto& sounds = engine::RunRecord::Get().sounds;
        return std::any_of(sounds.begin(), sounds.end(),
                           [&](const engine::SoundPlayed& s) { return s.clip.find(clip) != std::string::npos; });
    }
    // Where the guide's ribbon ends, on the ground: within a step of the target.
    static void ExpectNear(engine::Vector3 end, engine::Vector3 target) {
        // Both heights are set to zero first, so a target up on furniture still matches a ribbon
        // that ends on the floor below it. An end at (2, 0, 3) and a target at (2.3, 0.5, 3.4) are
        // 0.5 apart here and pass.
        EXPECT_LT(engine::Distance(engine::Vector3{end.x, 0, end.z}, engine::Vector3{target.x, 0, target.z}), 1.0f);
    }
    // Meant for comparing two canvases: the one with the higher sorting order is drawn over the
    // other.
    static int Layer(const char* path) {
        return GameObject::Find(path)->GetComponent<engine::UILayer>()->sortingOrder;
    }
    // The dialogue's close-up frames the speaker's face from in front, the whole head in view, and not from
    // inside anything solid.
    static void ExpectFaceOn(const engine::Transform* speaker, float headHeight) {
        // The camera checked is the one the dialogue manager is using now, so call this while the
        // line of that speaker is on.
        const engine::VirtualCamera* focus = Lume::DialogueManager::Instance()->Focus.Get();
        ASSERT_NE(focus, nullptr);
        // The offset goes straight up from the speaker's position, so headHeight is measured from
        // the character's origin and differs between characters.
        const engine::Vector3 head = speaker->Position() + engine::Vector3{0, headHeight, 0};
        const engine::Vector3 toCamera = focus->transform()->Position() - head;
        // For unit vectors the dot product is the cosine of the angle between them. Above 0.8
        // keeps the camera within about 37 degrees of straight ahead of the face; the 0.95 below
        // lets the camera's own aim miss the head by about 18 degrees.
        EXPECT_GT(engine::Dot(toCamera.Normalized(), speaker->Forward()), 0.8f) << "in front of the face";
        EXPECT_GT(toCamera.Magnitude(), 1.2f) << "far enough for the whole head";
        EXPECT_LT(toCamera.Magnitude(), 2.5f);
        EXPECT_GT(engine::Dot(focus->transform()->Forward(), -toCamera.Normalized()), 0.95f)
            << "looking at it";
        // A small sphere around the camera must touch no collider. Triggers are ignored because a
        // camera may well stand inside a zone, which is not solid.
        EXPECT_TRUE(engine::Physics::OverlapSphere(focus->transform()->Position(), 0.1f,
                                                   engine::LayerMask::Everything(),
                                                   engine::QueryTriggers::Ignore)
                        .empty())
            << "not inside a collider";
    }

    // Where a UI object is on the screen.
    static engine::Rect ScreenRect(const GameObject& object) {
        // The smallest upright rectangle around the four corners, whatever order they come in.
        // Starting both extremes from the first corner, not from zero, keeps the result right for
        // objects away from the origin: corners at x 100 and 20 and y 40 and 90 give 20 to 100 by
        // 40 to 90.
        const std::array<engine::Vector3, 4> corners = object.GetComponent<engine::UIRect>()->WorldCorners();
        engine::Vector2 low{corners[0].x, corners[0].y}, high = low;
        for (const engine::Vector3& c : corners) {
            low = {std::min(low.x, c.x), std::min(low.y, c.y)};
            high = {std::max(high.x, c.x), std::max(high.y, c.y)};
        }
        return engine::Rect::MinMaxRect(low.x, low.y, high.x, high.y);
    }
    // Sitting, held on its mark.
    static void ExpectSeatedOn(const engine::Transform& character, const char* mark) {
        // Pose and place are checked separately, because a character can play the sitting
        // animation beside the seat, or stand on the mark without sitting.
        const auto* animator = character.gameObject()->GetComponent<engine::AnimationController>();
        EXPECT_EQ(animator->CurrentState().name, "Sit") << character.Name();
        EXPECT_LT(engine::Distance(character.Position(), GameObject::Find(mark)->transform()->Position()), 0.05f)
            << character.Name();
    }
    // The path of the first shape drawn on the line from `eye` to the middle of `target`'s shape, other
    // than the target's own; "" when nothing is in the way. Shapes count as their boxes.
    static std::string FirstShapeBetween(engine::Vector3 eye, const GameObject& target) {
        // The line ends at the middle of the target's box, not at its pivot, which may lie at the
        // object's foot or edge. The target therefore needs a MeshRenderer.
        const engine::Vector3 end =
            target.transform()->TransformPoint(target.GetComponent<engine::MeshRenderer>()->center);
        std::string first;
        // Positions on the line run from 0 at the eye to 1 at the target's middle. Starting at 1
        // with a strict comparison leaves out a box that is first touched at the very end of the
        // line.
        float nearest = 1;
        for (const engine::MeshRenderer* r : engine::FindObjectsOfType<engine::MeshRenderer>()) {
            // Disabled or inactive renderers draw nothing, and parts below the target belong to
            // it, so neither can count as being in the way.
            if (!r->IsActiveAndEnabled() || r->transform()->IsChildOf(target.transform())) continue;
            // Both ends are brought into the renderer's own space and shifted so that its box is
            // centred on zero. A turned or scaled shape can then be tested against plain axis
            // limits. Such a transform keeps the proportions along a line, so the entry positions
            // of different renderers can still be compared with each other.
            const engine::Vector3 a = r->transform()->InverseTransformPoint(eye) - r->center;
            const engine::Vector3 b = r->transform()->InverseTransformPoint(end) - r->center;
            // The stretch of the line that is inside the box, narrowed axis by axis from the whole
            // line. An eye already inside the box leaves enter at 0, which makes that box the
            // nearest possible. Once enter passes leave the stretch is empty and the loop stops.
            float enter = 0, leave = 1;
            for (int axis = 0; axis < 3 && enter <= leave; ++axis) {
                const float half = r->size[axis] * 0.5f, from = a[axis], step = b[axis] - a[axis];
                // The line runs parallel to this pair of faces, so dividing by the step would be
                // meaningless. Outside the faces it can never hit, and a leave of -1 empties the
                // stretch since enter is at least 0; between them this axis sets no limit.
                if (std::abs(step) < 1e-6f) {
                    if (std::abs(from) > half) leave = -1;
                    continue;
                }
                // The positions where the line crosses the two faces of this axis. With half 0.5,
                // from -2 and step 4 they are 1.5 / 4 = 0.375 and 2.5 / 4 = 0.625, so the line is
                // between the faces from 0.375 to 0.625. A negative step swaps the two, which the
                // min and max below put right.
                const float t0 = (-half - from) / step, t1 = (half - from) / step;
                enter = std::max(enter, std::min(t0, t1));
                leave = std::min(leave, std::max(t0, t1));
            }
            // Of several boxes in the way the one entered first wins; with an exact tie the one
            // found earlier stays.
            if (enter <= leave && enter < nearest) {
                nearest = enter;
                first = r->gameObject()->Path();
            }
        }
        return first;
    }

    // Has to be declared before walk: members are constructed in this order and walk is built from
    // this world. They are destroyed in reverse, so the world also outlives the walkthrough.
    test::TestWorld world;
    Lume::Walkthrough walk;
};

// Any walkthrough, including one added without a test of its own, runs every step from a first start in
// its scene.
TEST(Walkthroughs, EveryWalkthroughRunsToItsEnd) {
    const std::vector<Lume::WalkthroughFile> files =
        Lume::ListWalkthroughs(std::string(FW_SOURCE_DIR) + "/content");
    // Without this an empty or misplaced folder would let the test pass with no walkthrough run.
    EXPECT_FALSE(files.empty());
    for (const Lume::WalkthroughFile& file : files) {
        SCOPED_TRACE(file.path);
        // World and walkthrough are made anew for each file and destroyed at the end of the pass,
        // the walkthrough first, so none is carried over to the next file.
        test::TestWorld world;
        engine::RegisterUiInputActions(world.World());
        Lume::Walkthrough walk(world.World());
        // The file's own scene goes along because a listed walkthrough may start somewhere other
        // than the splash.
        for (const std::string& p : walk.Begin(file.path, file.scene)) ADD_FAILURE() << p;
        // Expected rather than asserted, so that a walkthrough that gets stuck still has its
        // problems and log lines reported and the remaining files are run.
        EXPECT_TRUE(walk.RunToEnd(300, 1));
        for (const std::string& p : walk.Problems()) ADD_FAILURE() << p;
        for (const engine::LogLine& line : world.Log().lines) {
            // Catches errors that no step of the walkthrough looks at, even when it reached its
            // end without a problem of its own.
            EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
            // A character whose controller misses its bones stands frozen (after a cut-scene, in a car).
            EXPECT_EQ(line.text.find("no transform"), std::string::npos) << line.text;
        }
    }
}

// "Show me" leads somewhere in every level: once a task is given, the button can be pressed and the
// level's target is out, the guide draws the way to it. Each level is opened as the main menu
// opens it, in one run from the first scene.
TEST(Levels, TheGuideLeadsToATargetInEveryLevel) {
    test::TestWorld world;
    engine::SceneManager& scenes = engine::SceneManager::Get();
    // LoadNow's result is empty on success. The first scene is loaded before the level table is
    // asked for, since the table is expected to exist once that scene is up.
    ASSERT_TRUE(scenes.LoadNow(scenes.Build().scenes.front()).empty());
    // This pointer is used in every pass of the loop, so the handler has to survive the scene
    // loads in between.
    const SceneDataHandler* table = SceneDataHandler::Instance();
    ASSERT_NE(table, nullptr);
    for (int level = 0; level < static_cast<int>(table->scenesData.size()); ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        // Set before the load, so that the level's scene finds the chosen level number when it
        // comes up.
        Prefs::SetInt(PrefKeys::Activity, level);
        ASSERT_TRUE(scenes.LoadNow(SceneDataHandler::SceneOfLevel(table, level, "test")).empty());
        // Lines of the level before would otherwise make pressable() see a task that this level
        // has not given yet, or carry an old "No Path Found" into the check below.
        world.Log().lines.clear();
        // Looks everything up again on each call, because objects come and go with the scene and
        // the level's progress. The order matters: the guide is tested for null before its button
        // is read, and a button that exists but cannot be pressed yet does not count.
        const auto pressable = [&] {
            GameObject* guide = GameObject::Find("HUD/Controls/Guide");
            return world.Log().Contains("Task: ") && guide && guide->GetComponent<engine::Button>()->IsInteractable() &&
                   engine::FindObjectOfType<PathTarget>() != nullptr;
        };
        // A dialogue before the first target is read on, a line a second.
        for (int frame = 0; frame < 3600 && !pressable(); ++frame) {
            // At 60 frames a second, 3600 frames are the minute named below. Next is pressed at
            // frames 0, 60, 120 and so on, if the dialogue is up in that frame, so one line is
            // advanced at a time.
            world.Frames(1);
            GameObject* next = GameObject::Find("DialogueCanvas/Box/Next");
            if (next && frame % 60 == 0) next->GetComponent<engine::Button>()->Press();
        }
        // Asked again because the loop ends both when the guide is ready and when the frames run
        // out.
        ASSERT_TRUE(pressable()) << "no target for the guide within a minute";
        GameObject::Find("HUD/Controls/Guide")->GetComponent<engine::Button>()->Press();
        // A reference to the manager's live list, not a copy, so the wait below sees the corners
        // arrive. A way needs at least two points to be drawn.
        const std::vector<engine::Vector3>& ribbon = PathManager::Instance()->corners;
        for (int frame = 0; frame < 60 && ribbon.size() < 2; ++frame) world.Frames(1);
        EXPECT_FALSE(world.Log().Contains("No Path Found"));
        EXPECT_GE(ribbon.size(), 2u) << "the way drawn";
    }
}

TEST_F(WalkthroughTest, FirstStartFromTheSplashThroughTheFirstLevelToTheNext) {
    Begin("1_first_start");
    Until("MainMenu");
    EXPECT_GE(TimeOf("MainMenu"), 10.0) << "the splash shows for ten seconds";
    EXPECT_EQ(Prefs::GetInt("Cash"), 100) << "the new-game bonus";
    EXPECT_EQ(Prefs::GetInt("TotalLevels"), 14);
    // The splash's data manager wrote the default save file and lives on in the menu.
    EXPECT_EQ(world.Log().Count("Default"), 1u);
    // Asserted so that a lost manager ends the test here. The file is then read back and compared
    // with a default-constructed GameData, which proves that it can be loaded and holds nothing
    // but the defaults.
    ASSERT_NE(DataManager::Instance(), nullptr);
    EXPECT_EQ(SaveLoadData::ReadFile(SaveLoadData::PathIn(world.DataDir())).Value(), GameData());
    // The panel has to be up before its percentage is read, since Text needs an object that can be
    // found. That is why there are two waits and not one.
    ASSERT_TRUE(walk.RunUntil([] { return Shown("LoadingCanvas/EnvironmentLoading"); }, 20));
    ASSERT_TRUE(walk.RunUntil([] { return Text("LoadingCanvas/EnvironmentLoading/Percent") == "100%"; }, 5));
    Until("Level 1 Activity Start");
    EXPECT_FALSE(Shown("LoadingCanvas/EnvironmentLoading"));
    Until("Task: Tidy the living room");
    // The two log times are compared with each other, so the length of the splash and the loading
    // does not matter.
    EXPECT_NEAR(TimeOf("Task: Tidy the living room") - TimeOf("Level 1 Activity Start"), 2, 0.05)
        << "the level's start delay";
    // A toy that is not the one yet is picked up, but the box does not take it; Show me lays the ribbon
    // to the one that is.
    Until("Task: Put the teddy away");
    ASSERT_NE(PathManager::Instance(), nullptr);
    const std::vector<engine::Vector3>& ribbon = PathManager::Instance()->corners;
    ASSERT_TRUE(walk.RunUntil([&] { return ribbon.size() >= 2; }, 2)) << "Show me drew the way";
    // Checked while the teddy is still the task's target, before the walkthrough goes on to put it
    // away.
    ExpectNear(ribbon.back(), GameObject::Find("Level 1/Toys/Teddy")->transform()->Position());
    EXPECT_TRUE(Shown("Level 1/Toys/Ball")) << "still among the toys on the rug";
    EXPECT_TRUE(Played("pickup"));
    Until("Level 1 Activity Completed");
    EXPECT_TRUE(Shown("HUD/MissionComplete"));
    // The reward counts up on the panel, so the text is read after a little more than a second;
    // the cash itself is 100 + 150 = 250.
    world.World().RunSeconds(1.1);
    EXPECT_EQ(Text("HUD/MissionComplete/Reward"), "$150") << "counted up";
    EXPECT_EQ(Prefs::GetInt("Cash"), 250);
    EXPECT_EQ(Prefs::GetInt("UnlockLevel"), 1);
    Finish();
    EXPECT_EQ(Levels(),
              (std::vector<std::string>{"started Level 1@0", "completed Level 1@0", "started Get Dressed@1"}));
    // The walkthrough has gone on to the next level, so the stored level is now index 1, the same
    // index that was unlocked.
    EXPECT_EQ(Prefs::GetInt("Activity"), 1);
    EXPECT_EQ(Prefs::GetInt("NewGame"), 1);
}

TEST_F(WalkthroughTest, LevelSelectionAfterTwoLevelsOffersThreeAndReplayingUnlocksNothing) {
    Begin("2_level_selection");
    Until("Unlocked Level : 2");
    // The grid counts from one and the stored unlock from zero: an unlocked level of 2 opens
    // buttons 1 to 3, and from 4 on each has its Locked child and cannot be pressed.
    for (int level = 1; level <= 14; ++level) {
        const std::string path = "Canvas/Grid/Level " + std::to_string(level);
        EXPECT_EQ(GameObject::Find(path)->GetComponent<engine::Button>()->interactable, level <= 3) << path;
        EXPECT_EQ(GameObject::Find(path + "/Locked") != nullptr, level > 3) << path;
    }
    Finish();
    EXPECT_EQ(Levels(),
              (std::vector<std::string>{"started Level 1@0", "completed Level 1@0", "started Get Dressed@1",
                                        "completed Get Dressed@1", "started Level 1@0", "completed Level 1@0"}));
    // Replaying level 0 pays again but leaves the unlock at 2, since finishing a level below the
    // furthest one opens nothing new.
    EXPECT_EQ(Prefs::GetInt("UnlockLevel"), 2);
    EXPECT_EQ(Prefs::GetInt("Activity"), 0);
    // The starting 100, then 150 for the first level, 200 for the second and 150 for the replay:
    // 600.
    EXPECT_EQ(Prefs::GetInt("Cash"), 100 + 150 + 200 + 150);
}

TEST_F(WalkthroughTest, SkipPaysAsACompletionRunsTheCompletionListAndAsksForARewardedAdvertisement) {
    Begin("3_skip");
    Finish();
    // The flow records a skip as its own kind, although cash, unlock and panel below come out as
    // they do for a completion.
    EXPECT_EQ(Levels(), (std::vector<std::string>{"started Level 1@0", "skipped Level 1@0"}));
    EXPECT_EQ(Prefs::GetInt("Cash"), 100 + 150);
    EXPECT_EQ(Prefs::GetInt("UnlockLevel"), 1);
    EXPECT_TRUE(Shown("HUD/MissionComplete"));
    EXPECT_EQ(Text("HUD/MissionComplete/Reward"), "$150");
    // The two log texts tell the two advertisement paths apart: a skip must take the rewarded one
    // and not the plain one.
    EXPECT_TRUE(world.Log().Contains("ShowingRewardedVideo"));
    EXPECT_FALSE(world.Log().Contains("ShowingAdd"));
    // The completion list stopped the tidy-up's timer and put the toys away.
    EXPECT_FALSE(engine::FindObjectOfType<Timer>()->timerIsRunning);
    EXPECT_FALSE(world.Log().Contains("Time has run out!"));
    EXPECT_FALSE(Shown("Tasks/Toys"));
}

TEST_F(WalkthroughTest, TheTimerRunningOutFailsTheLevelAndRestartPlaysItAgain) {
    Begin("4_timer_failure");
    Until("Level 1 Activity Failed");
    EXPECT_TRUE(Shown("HUD/MissionFailed"));
    EXPECT_NEAR(TimeOf("Time has run out!") - TimeOf("Task: Put the teddy away"), 30, 0.1)
        << "the timer starts when the count-down ends";
    // Together 8.2 seconds. The intro test expects the same count-down after a far shorter wait,
    // so a change to the count-down has to be made in both.
    EXPECT_NEAR(TimeOf("Task: Put the teddy away") - TimeOf("Task: Tidy the living room"), 4 + 4.2, 0.05)
        << "the intro's four seconds, then three numbers of 1.4 s";
    Finish();
    EXPECT_EQ(Levels(),
              (std::vector<std::string>{"started Level 1@0", "failed Level 1@0", "started Level 1@0"}));
    // A failed attempt pays nothing and unlocks nothing: both values are still those of a first
    // start.
    EXPECT_EQ(Prefs::GetInt("Cash"), 100);
    EXPECT_EQ(Prefs::GetInt("UnlockLevel"), 0);
    EXPECT_FALSE(Shown("HUD/MissionFailed"));
}

TEST_F(WalkthroughTest, PausedThenNextTheLoadRestoresTheTimeScaleFirst) {
    Begin("5_pause_then_next");
    Until("Clicked On Pause Button");
    // Checked twice: the skip happens while the game is still paused, so neither the pause panel
    // nor the skip itself may set the scale back.
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    Until("Level 1 Activity Skipped");
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    // The scale must already be 1 when the loading screen is first seen, not just once the next
    // level is running.
    ASSERT_TRUE(walk.RunUntil([] { return Shown("LoadingCanvas/Loading"); }, 10));
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    Finish();
    EXPECT_EQ(Levels(),
              (std::vector<std::string>{"started Level 1@0", "skipped Level 1@0", "started Get Dressed@1"}));
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_EQ(Prefs::GetInt("Activity"), 1);
}

TEST_F(WalkthroughTest, TheIntroTakesOverThePlayerAndSkippingItHandsTheGameBack) {
    Begin("6_intro_skip");
    Until("Task: Tidy the living room");
    // The player and its input are fetched once and kept, because the checks below also read them
    // while the player is inactive.
    GameObject* player = Lume::GameManager::Instance()->Player->gameObject();
    auto* input = player->GetComponent<Lume::ControllerInputManager>();
    auto* hud = Lume::UIManager::Instance();
    walk.RunUntil([] { return Shown("HUD/SkipCutscene"); }, 1);
    EXPECT_TRUE(Lume::TimelineManager::Instance()->IsTimelinePlaying);
    EXPECT_TRUE(hud->isFocus) << "HUD in focus mode";
    EXPECT_FALSE(input->CanControl) << "player input off";
    EXPECT_FALSE(player->ActiveSelf()) << "the player is hidden; its model plays the cut-scene";
    auto& sounds = engine::RunRecord::Get().sounds;
    // Index of the first sound played from here on: with 5 sounds so far, sounds[5] is the next
    // one. The assertion that the list has grown comes before that entry is read.
    const size_t before = sounds.size();
    engine::CutsceneDirector* director = Lume::TimelineManager::Instance()->playableDirector.Get();
    ASSERT_NE(director, nullptr);
    ASSERT_TRUE(walk.RunUntil([] { return Shown("HUD/FaderPanel"); }, 2)) << "skipping shows the fader panel";
    // The tolerance leaves room for the one frame, about 0.017 s, that the director may have
    // played on after the jump.
    EXPECT_NEAR(director->Time(), director->Duration() - 0.1f, 0.02) << "it jumped to 0.1 s before the end";
    ASSERT_GT(sounds.size(), before);
    EXPECT_NE(sounds[before].clip.find("click"), std::string::npos) << "the click sound";
    ASSERT_TRUE(walk.RunUntil([] { return !Lume::TimelineManager::Instance()->IsTimelinePlaying; }, 1));
    EXPECT_TRUE(player->ActiveInHierarchy()) << "the player is back and visible";
    EXPECT_TRUE(input->CanControl) << "and controllable";
    EXPECT_FALSE(hud->isFocus);
    EXPECT_FALSE(Shown("HUD/SkipCutscene"));
    EXPECT_EQ(player->transform()->GetChild(0)->Name(), "Model") << "the model is back under the player";
    Until("Task: Put the teddy away");
    EXPECT_NEAR(TimeOf("Task: Put the teddy away") - TimeOf("Task: Tidy the living room"), 0.1 + 4.2, 0.1)
        << "the count-down follows the intro's last tenth of a second";
    Finish();
}

// Level 1: the stored outfit is put back to the pyjamas, the wardrobe is shown and Show me leads to it;
// a wrong outfit gets Mum's hint and the panel again (it is still kept), only the uniform wins.
TEST_F(WalkthroughTest, GetDressedStartsInPyjamasAndOnlyTheUniformWins) {
    // Reads the texture from the shared player material and gives its asset path, or an empty
    // string when none is set. The checks use it beside the Outfit preference, because the stored
    // number and what is drawn could differ.
    const auto worn = [] {
        const engine::Texture* texture =
            engine::AssetDatabase::Get().Load<engine::Material>("materials/player_body")->mainTexture.Get();
        return texture ? texture->AssetPath() : std::string();
    };
    Begin("level1-get-dressed");
    Until("Task: Go to the wardrobe");
    // The outfit numbers pair with the pictures checked in this test: 0 the pyjamas, 1 the
    // uniform, 2 the swimsuit.
    EXPECT_EQ(Prefs::GetInt("Outfit"), 0) << "the swimsuit of another day is put away";
    EXPECT_EQ(worn(), "letters/outfits/pyjamas.png");
    const std::vector<engine::Vector3>& ribbon = PathManager::Instance()->corners;
    ASSERT_TRUE(walk.RunUntil([&] { return ribbon.size() >= 2; }, 2)) << "Show me drew the way";
    ExpectNear(ribbon.back(), GameObject::Find("Get Dressed/Spot")->transform()->Position());
    auto* input = Lume::GameManager::Instance()->Player->gameObject()->GetComponent<Lume::ControllerInputManager>();
    // Two waits in this order: the controls must first be seen to go. Waiting just for them to be
    // on would succeed at once, before the look at the wardrobe had begun.
    ASSERT_TRUE(walk.RunUntil([&] { return !input->CanControl; }, 1)) << "the look at the wardrobe";
    ASSERT_TRUE(walk.RunUntil([&] { return input->CanControl; }, 4)) << "and the controls back";
    Until("Task: Which clothes are for school?");
    EXPECT_TRUE(Shown("Get Dressed/Panel"));
    ASSERT_TRUE(walk.RunUntil([] { return Lume::DialogueManager::Instance()->isDialoging; }, 5));
    EXPECT_FALSE(Shown("Get Dressed/Panel"));
    // The line is typed out over time, so some frames have to pass before its opening words can be
    // compared. Searching backwards from position 0 and expecting 0 means "starts with".
    world.World().RunFrames(20);
    EXPECT_EQ(Text("DialogueCanvas/Box/Name"), "Mum");
    EXPECT_EQ(Text("DialogueCanvas/Box/Line").rfind("That looks lovely", 0), 0u) << "her hint";
    Until("Task: Try another outfit");
    EXPECT_TRUE(Shown("Get Dressed/Panel")) << "the panel again";
    EXPECT_EQ(Prefs::GetInt("Outfit"), 2) << "what was chosen is worn";
    EXPECT_EQ(worn(), "letters/outfits/swimsuit.png");
    // The wrong outfit was saved and is worn, and still the level must not count as done at this
    // point.
    EXPECT_EQ(world.Log().Count("Get Dressed Activity Completed"), 0u);
    Until("Get Dressed Activity Completed");
    EXPECT_EQ(Prefs::GetInt("Outfit"), 1);
    EXPECT_EQ(worn(), "letters/outfits/uniform.png");
    EXPECT_TRUE(Played("chime"));
    Finish();
    EXPECT_EQ(Levels(), (std::vector<std::string>{"started Get Dressed@1", "completed Get Dressed@1",
                                                  "started Breakfast@2"}));
}

// Mavis in the main menu: exactly her price buys her (and chooses her: the level shows her hair); one
// short only swaps the question for the note, and Robin plays.
// Whether the player's model shows a hair piece of the head (the player may be off for the intro).
bool HairShown(const char* piece) {
    // Goes through the player's mesh and asks for the piece's own active flag, so the answer does
    // not depend on whether the player above it is switched off. A missing model or piece also
    // gives false, which is why the two Mavis tests each expect one hair piece shown and the other
    // not.
    const GameObject* model = Lume::GameManager::Instance()->PlayerMesh.Get();
    const engine::Transform* hair =
        model ? model->transform()->Find(std::string("Hips/Spine/Chest/Neck/Head/") + piece) : nullptr;
    return hair && hair->gameObject()->ActiveSelf();
}

TEST_F(WalkthroughTest, MavisIsBoughtWithExactlyHerPriceAndNotWithOneLess) {
    Begin("mavis-buy");
    Until("MainMenu");
    // Seen before the purchase, so that the changed values below are known to come from buying her
    // and not from the starting state.
    EXPECT_TRUE(Shown("Canvas/Characters/Character 2/Lock"));
    EXPECT_TRUE(Shown("Canvas/Characters/Character 2/Price"));
    Until("Task: Tidy the living room");
    // Nothing left over shows that the cash was exactly the price, which is the boundary case; the
    // next test takes the other side of it.
    EXPECT_EQ(Prefs::GetInt("Cash"), 0);
    EXPECT_EQ(Prefs::GetInt("Mavis"), 1);
    EXPECT_EQ(Prefs::GetInt("Character"), 1) << "buying her chose her";
    EXPECT_TRUE(Played("chime"));
    EXPECT_TRUE(HairShown("HairLong"));
    EXPECT_FALSE(HairShown("Hair"));
}

TEST_F(WalkthroughTest, OneShortOfMavissPriceOnlyShowsTheNote) {
    Begin("mavis-not-enough");
    Until("MainMenu");
    ASSERT_TRUE(walk.RunUntil([] { return Shown("Canvas/NotEnoughCash"); }, 3));
    EXPECT_FALSE(Shown("Canvas/BuyMavis"));
    // The cash is untouched at 299, one short of the price, and no purchase is recorded.
    EXPECT_EQ(Prefs::GetInt("Cash"), 299);
    EXPECT_EQ(Prefs::GetInt("Mavis"), 0);
    Until("Task: Tidy the living room");
    EXPECT_EQ(Prefs::GetInt("Character"), 0);
    EXPECT_TRUE(HairShown("Hair"));
    EXPECT_FALSE(HairShown("HairLong"));
}

TEST_F(WalkthroughTest, TheBedtimeTalkTypesItsLinesAndTheBedArmsTheActionButton) {
    Begin("7_bedtime_talk");
    Until("Task: Read a <b>bedtime story</b>");
    EXPECT_FALSE(Lume::DialogueManager::Instance()->isDialoging) << "the title and the hint are heard first";
    ASSERT_TRUE(walk.RunUntil([] { return Lume::DialogueManager::Instance()->isDialoging; }, 5));
    // The wait stops when the dialogue opens, so the clock now is its starting time; the log's
    // times are on the same clock.
    EXPECT_NEAR(world.World().GetClock().gameTime - TimeOf("Task: Read a <b>bedtime story</b>"), 4, 0.05);
    // The title carries <b> tags, so the visible text is compared and not the raw one. It would be
    // shorter if the typing had not finished.
    EXPECT_EQ(GameObject::Find("Tasks/Task")->GetComponent<engine::TextField>()->VisibleText(),
              "Read a bedtime story")
        << "the title was typed to its end";
    ExpectFaceOn(GameObject::Find("Mum")->transform(), 1.45f);
    EXPECT_GT(Layer("DialogueCanvas"), Layer("HUD")) << "the box covers the HUD's controls (the Jump label)";
    EXPECT_EQ(Text("DialogueCanvas/Box/Name"), "Mum");
    EXPECT_TRUE(Shown("DialogueCanvas/Box/Portrait"));
    const std::string first = "Bedtime, sleepyhead! Brush done?";
    // Makes sure that the line is longer than the part compared next, so that 21 characters really
    // mean a line still being typed.
    ASSERT_EQ(first.size(), 32u);
    world.World().RunFrames(20);
    // The first character is there when the line begins, as the "T" below shows for the next line,
    // and 20 frames add 20 more: 21 in all.
    EXPECT_EQ(Text("DialogueCanvas/Box/Line"), first.substr(0, 21)) << "one character per frame";
    Until("Task: Pick a story");
    EXPECT_EQ(Text("DialogueCanvas/Box/Line"), "T") << "next starts the following line from its beginning";
    Until("Task: Ask for the fox story");
    ExpectFaceOn(Lume::GameManager::Instance()->Player->transform(), 1.55f);
    Until("Task: Sit on the bed");
    EXPECT_EQ(GameObject::Find("Mum")->GetComponent<Lume::HumanoidBehavior>()->ActionPerforming, "Wave");
    EXPECT_FALSE(Lume::DialogueManager::Instance()->isDialoging);
    EXPECT_TRUE(world.Log().Contains("Task: Press Use to sit down"))
        << "standing by the bed armed the button";
    EXPECT_EQ(Text("HUD/Controls/Action/Label"), "Use") << "named as the task names it";
    // Show me leads to the bed.
    const std::vector<engine::Vector3>& ribbon = PathManager::Instance()->corners;
    ASSERT_TRUE(walk.RunUntil([&] { return ribbon.size() >= 2; }, 2)) << "Show me drew the way";
    ExpectNear(ribbon.back(), GameObject::Find("Level 2/BedZone")->transform()->Position());
    Until("Task: Open the book");
    // The button goes away with the press, so a second press cannot sit the player down again.
    EXPECT_FALSE(Shown("HUD/Controls/Action")) << "one press consumes the assignment";
    EXPECT_TRUE(Played("whoosh")) << "sitting down is heard";
    // The player and Mum sit on the bed, and the book beside them is in plain view once the camera has
    // come round from the close-up.
    world.World().RunFrames(150);
    const engine::Transform* player = Lume::GameManager::Instance()->Player->transform();
    ExpectSeatedOn(*player, "Level 2/PlayerSit");
    ExpectSeatedOn(*GameObject::Find("Level 2/Mum")->transform(), "Level 2/MumSit");
    const GameObject* book = GameObject::Find("Level 2/StoryBook");
    const engine::Camera* camera = engine::Camera::Main();
    // The z value is the depth. It is checked as well because a point behind the camera can also
    // come out with x and y inside the screen.
    const engine::Vector3 onScreen = camera->WorldToScreenPoint(book->transform()->Position());
    EXPECT_GT(onScreen.z, 0);
    EXPECT_GT(onScreen.x, 0);
    EXPECT_LT(onScreen.x, engine::Screen::Width());
    EXPECT_GT(onScreen.y, 0);
    EXPECT_LT(onScreen.y, engine::Screen::Height());
    // Being within the screen's edges does not mean being visible, so the line from the camera to
    // the book is tested too. Boxes are larger than most shapes, which makes this stricter than
    // what the eye sees.
    EXPECT_EQ(FirstShapeBetween(camera->transform()->Position(), *book), "") << "nothing drawn in front of the book";
    Until("Level 2 Activity Completed");
    Finish();
}

// Show me leads to what the task names in the levels whose target is marked, and the level's own
// controls keep clear of the button.
TEST_F(WalkthroughTest, ShowMeLeadsToTheMarkedTarget) {
    // One row for each level with a marked target: which walkthrough to play, the task to wait
    // for, the object the ribbon must end at and, where the level brings its own controls, one of
    // them to hold against the button.
    struct Case {
        const char* walkthrough;
        const char* task;
        const char* target;
        const char* control = nullptr;  // of the level, clear of Show me
    };
    const Case cases[] = {
        {"level2-breakfast", "Task: Put the bowl on the table", "Breakfast/Bowl"},
        {"level12-cooking-dinner", "Task: Cook dinner! Put the carrot in the pot", "Cooking Dinner/Carrot"},
        {"level10-birthday-party", "Task: Party time! Walk to the red balloon", "Birthday Party/Red Balloon/Spot"},
        {"level9-quiz", "Task: Learning time! Go to the desk", "Learning Time/DeskZone"},
        {"level5-water-fight", "Task: Water fight! Soak Sam with the water gun", "Water Fight/Sam",
         "Water Fight/WaterFightControls/Splashes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.walkthrough);
        // This world and the walkthrough below hide the fixture's members of the same names.
        // Begin, Until and Finish work on the fixture's own pair, so they must not be used in this
        // loop; the static helpers can be.
        test::TestWorld world;
        engine::RegisterUiInputActions(world.World());
        Lume::Walkthrough walk(world.World());
        for (const std::string& p : walk.Begin(kWalkthroughs + c.walkthrough + ".yaml")) ADD_FAILURE() << p;
        ASSERT_TRUE(walk.RunUntilLog(c.task, 120));
        const GameObject* guide = GameObject::Find("HUD/Controls/Guide");
        // Pressed directly by the test. No frame is run before the ribbon is read, so the way has
        // to be laid within the press itself.
        guide->GetComponent<engine::Button>()->Press();
        const std::vector<engine::Vector3>& ribbon = PathManager::Instance()->corners;
        ASSERT_GE(ribbon.size(), 2u) << "Show me drew the way";
        ExpectNear(ribbon.back(), GameObject::Find(c.target)->transform()->Position());
        if (c.control) {
            const engine::Rect button = ScreenRect(*guide), control = ScreenRect(*GameObject::Find(c.control));
            // Both rectangles come from the same helper, so they can be compared directly.
            EXPECT_FALSE(button.Overlaps(control)) << c.control;
        }
    }
}

// The party's view from the open side shows the player and the balloon to pop, its spot clear of the
// on-screen buttons.
TEST_F(WalkthroughTest, ThePartyViewShowsThePlayerAndTheMarkedSpotClearOfTheButtons) {
    const std::string script = world.DataDir() + "/party.yaml";
    // Sets the stored level to 10 and presses Play once the menu is up. The stream is a temporary
    // that closes at the end of this statement, so the file is completely written before Begin
    // reads it.
    std::ofstream(script) << "- pref: {key: Activity, value: 10}\n- when: {log: \"MainMenu\"}\n  click: Canvas/Play\n";
    for (const std::string& p : walk.Begin(script)) ADD_FAILURE() << p;
    Until("Task: Party time! Walk to the red balloon");
    world.World().RunFrames(90);  // the view has come round
    const engine::Camera* camera = engine::Camera::Main();
    // A point near the top of the head rather than the player's origin, so the check covers the
    // body's upper end and not just the feet.
    const engine::Vector3 head =
        Lume::GameManager::Instance()->Player->transform()->Position() + engine::Vector3{0, 1.7f, 0};
    // Inside this loop the name world means the point being checked, not the fixture's world.
    for (const engine::Vector3 world : {head, GameObject::Find("Birthday Party/Red Balloon/Spot")->transform()->Position()}) {
        const engine::Vector3 p = camera->WorldToScreenPoint(world);
        // In front of the camera and within the screen; the loop below then asks that the same
        // pixel position is not covered by any of four on-screen controls.
        EXPECT_TRUE(p.z > 0 && p.x > 0 && p.x < engine::Screen::Width() && p.y > 0 && p.y < engine::Screen::Height())
            << p.x << ", " << p.y;
        for (const char* button : {"HUD/Controls/Guide", "HUD/Controls/Walk/Jump", "HUD/Controls/Walk/Stick",
                                   "Birthday Party/PartyControls/Red"})
            EXPECT_FALSE(ScreenRect(*GameObject::Find(button)).Contains({p.x, p.y})) << button;
    }
}

// Walking away from the car's door takes the Use button away; the task then says again where to go
// rather than naming a button that is not there.
TEST_F(WalkthroughTest, WalkingOutOfTheCarDoorsZoneSaysAgainWhereToGo) {
    // The script walks forward once the level asks for the car, turns round as soon as the Use
    // prompt is logged, and lets go of the axis 1.5 later. Both walking steps wait for log lines,
    // so they follow the player's progress and not a fixed schedule.
    const std::string script = world.DataDir() + "/past-the-door.yaml";
    std::ofstream(script) << "- pref: {key: Activity, value: 3}\n- when: {log: \"MainMenu\"}\n  click: Canvas/Play\n"
                             "- when: {log: \"Task: Get into the car\"}\n  axis: {name: Vertical, value: 1}\n"
                             "- when: {log: \"Task: Press Use to get in\"}\n  axis: {name: Vertical, value: -1}\n"
                             "- after: 1.5\n  axis: {name: Vertical, value: 0}\n";
    for (const std::string& p : walk.Begin(script)) ADD_FAILURE() << p;
    Until("Task: Press Use to get in");
    EXPECT_TRUE(Shown("HUD/Controls/Action"));
    // The button was seen just before, so its absence now means that it was taken away and not
    // that it had yet to appear.
    ASSERT_TRUE(walk.RunUntil([] { return !Shown("HUD/Controls/Action"); }, 5)) << "walked out of the zone";
    // One more frame, so that the log has the repeated task even if it is written after the button
    // goes.
    world.World().RunFrames(1);
    // Two in all: the one that set the player walking and the one after leaving the zone.
    EXPECT_EQ(world.Log().Count("Task: Get into the car"), 2u);
}

TEST_F(WalkthroughTest, TheSchoolRunDrivesFromTheHomeIntoTheBayAtTheSchool) {
    Begin("school-run");
    Until("Task: Drive to school!");
    EXPECT_TRUE(Shown("School Run/School Bay")) << "getting in lights up the bay";
    EXPECT_FALSE(Shown("School Run/Car Door"));
    Until("School Run Activity Completed");
    const engine::Vector3 car = Lume::GameManager::Instance()->Car->transform()->Position();
    // Accepts 52 to 56 along z, so the car may stop a little short or roll a little on.
    EXPECT_NEAR(car.z, 54, 2) << "stopped at the bay's near edge";
    EXPECT_EQ(Prefs::GetInt("UnlockLevel"), 4);
    Finish();
    EXPECT_EQ(Levels(), (std::vector<std::string>{"started School Run@3", "completed School Run@3"}));
}

// Unseen: Dad's round takes him away from the worktop, the three cookies go in order, and he ends on his
// everyday round without ever having noticed.
TEST_F(WalkthroughTest, TheCookieHeistDoneUnseenCompletesAndDadForgetsTheCookies) {
    Begin("cookie-heist");
    Until("Cookie Heist Activity Completed");
    // The three lines are compared by time, because finding them in the log would not prove their
    // order.
    EXPECT_LT(TimeOf("Yum! Two more cookies"), TimeOf("One more cookie!"));
    EXPECT_LT(TimeOf("One more cookie!"), TimeOf("Three cookies, and Dad never saw you!"));
    EXPECT_FALSE(world.Log().Contains("Dad saw you"));
    auto* dad = GameObject::Find("Cookie Heist/Dad")->GetComponent<Lume::AIController>();
    ASSERT_NE(dad->CurrentState.Get(), nullptr);
    EXPECT_EQ(dad->CurrentState->Name(), "grownup_round");
    EXPECT_EQ(Prefs::GetInt("UnlockLevel"), 7);
    Finish();
    const std::vector<std::string> levels = Levels();
    // Asserted before the entries are read by index. Events after the completion are allowed, so
    // just the first two are compared.
    ASSERT_GE(levels.size(), 2u);
    EXPECT_EQ(levels[0], "started Cookie Heist@6");
    EXPECT_EQ(levels[1], "completed Cookie Heist@6");
}

// Seen: the catch's cut-scene plays once, through Dad's close-up camera, and its end fails the level.
TEST_F(WalkthroughTest, TheCookieHeistSeenPlaysTheCatchOnceAndFails) {
    Begin("cookie-heist-caught");
    Until("Task: Oh no! Dad saw you.");
    // Gives the cut-scene a few frames to switch its camera on and put the cookies away before
    // they are looked at.
    world.World().RunFrames(10);
    EXPECT_TRUE(Shown("Cookie Heist/Dad/Model/Close")) << "the close-up camera is on";
    EXPECT_FALSE(Shown("Cookie Heist/Cookies")) << "the cookies are put away";
    Until("Cookie Heist Activity Failed");
    EXPECT_NEAR(TimeOf("Cookie Heist Activity Failed") - TimeOf("Task: Oh no! Dad saw you."), 3, 0.1);
    // Dad may go on seeing the player while the cut-scene plays, yet the catch must not start
    // over. The second count, after the retry has begun, shows that it does not carry over either.
    EXPECT_EQ(world.Log().Count("Task: Oh no! Dad saw you."), 1u);
    EXPECT_TRUE(Shown("HUD/MissionFailed"));
    // Still the index of the level being played; completing it in the unseen run gives 7.
    EXPECT_EQ(Prefs::GetInt("UnlockLevel"), 6);
    Finish();
    EXPECT_EQ(world.Log().Count("Task: Oh no! Dad saw you."), 1u) << "the retry starts afresh";
    EXPECT_EQ(Levels(),
              (std::vector<std::string>{"started Cookie Heist@6", "failed Cookie Heist@6", "started Cookie Heist@6"}));
}

// Whiskers jumps onto the sofa by its link; the guide's ribbon ends at her; tapping her there finds her.
TEST_F(WalkthroughTest, FindTheCatJumpsTheLinkAndTheGuideLeadsToHer) {
    Begin("find-the-cat");
    Until("Task: Find Whiskers the cat and tap her");
    ASSERT_NE(PathManager::Instance(), nullptr);
    const std::vector<engine::Vector3>& ribbon = PathManager::Instance()->corners;
    ASSERT_TRUE(walk.RunUntil([&] { return ribbon.size() >= 2; }, 1)) << "Show me drew the way";
    const engine::Vector3 cat = GameObject::Find("Find The Cat/Whiskers")->transform()->Position();
    // Heights are left out, because she sits up on the sofa while the ribbon runs along the
    // ground.
    EXPECT_LT(engine::Distance(engine::Vector3{ribbon.back().x, 0, ribbon.back().z}, engine::Vector3{cat.x, 0, cat.z}), 1.0f);
    EXPECT_TRUE(Shown("Find The Cat/Whiskers/Glow"));
    Until("Task: You found Whiskers! Purr...");
    // Her height shows that she took the link: on the floor she would be near 0.
    EXPECT_GT(GameObject::Find("Find The Cat/Whiskers")->transform()->Position().y, 0.4f)
        << "found up on the sofa's seat";
    const auto& sounds = engine::RunRecord::Get().sounds;
    EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(), [](const engine::SoundPlayed& s) {
        return s.clip.find("boop") != std::string::npos;
    })) << "her landing on the seat booped";
    EXPECT_FALSE(Shown("Find The Cat/Whiskers/Glow")) << "found, she glows no more";
    Finish();
    const std::vector<std::string> levels = Levels();
    ASSERT_GE(levels.size(), 2u);
    EXPECT_EQ(levels[1], "completed Find The Cat@7");
    EXPECT_EQ(Prefs::GetInt("UnlockLevel"), 8);
}

// Sam walks from the schoolyard through the gate in the fence to the car, on the navigation mesh all the
// way; then the far side of the roundabout and the home's bay are the guide's targets in turn.
TEST_F(WalkthroughTest, TheSchoolPickUpWalksSamThroughTheGateToTheCarAndDrivesHome) {
    Begin("school-pick-up");
    Until("Task: Here comes Sam!");
    std::vector<engine::Vector3> walked;
    ASSERT_TRUE(walk.RunUntil(
        [&] {
            // The condition also does the recording: each time it is asked, Sam's position is
            // added to the list, and nothing is added while he cannot be found. The last entry is
            // therefore where he was about when he got in.
            if (GameObject* sam = GameObject::Find("School Pick Up/Sam")) walked.push_back(sam->transform()->Position());
            return world.Log().Contains("Task: Sam is in!");
        },
        20));
    // The checks below run over this list, so a short one would prove little about the way he
    // took.
    ASSERT_GT(walked.size(), 10u);
    // Set when two neighbouring positions lie on either side of the fence's line. A step from x
    // 7.7 to 7.5 at z 60 is through the gate; the same step at z 57 is through the fence and gives
    // false. If he crosses more than once, the last crossing decides.
    bool throughGate = false;
    for (size_t i = 0; i < walked.size(); ++i) {
        engine::Vector3 on;
        // Each position must have navigation mesh within 0.3 of it; the nearest point itself is
        // not needed.
        EXPECT_TRUE(engine::NavSystem::Get().SamplePosition(walked[i], 0.3f, on)) << walked[i].x << ", " << walked[i].z;
        // The fence runs along x = 7.6 with the gate between z 58.8 and 61.2.
        if (i > 0 && walked[i - 1].x > 7.6f && walked[i].x <= 7.6f)
            throughGate = walked[i].z > 58.8f && walked[i].z < 61.2f;
    }
    EXPECT_TRUE(throughGate);
    EXPECT_LT(walked.back().x, 5.5f) << "Sam got in beside the car";
    EXPECT_TRUE(Shown("School Pick Up/Round The Tree")) << "next, round the roundabout's island";
    // The targets come one at a time, so the second stays hidden until the first has been rounded.
    EXPECT_FALSE(Shown("School Pick Up/Home Bay"));
    Until("Task: Now drive home with Sam");
    EXPECT_TRUE(Shown("School Pick Up/Home Bay"));
    Until("School Pick Up Activity Completed");
    EXPECT_EQ(Prefs::GetInt("UnlockLevel"), 12);
    Finish();
    EXPECT_EQ(Levels(), (std::vector<std::string>{"started School Pick Up@11", "completed School Pick Up@11"}));
}

// Breakfast: the cupboard's door swings open, and each thing dragged to the table is taken over by its
// own place and settles there; the cut-scene's subtitles show while it plays.
TEST_F(WalkthroughTest, BreakfastOpensTheCupboardAndSetsTheThingsInTheirPlaces) {
    Begin("level2-breakfast");
    Until("Task: Breakfast is ready!");
    EXPECT_TRUE(GameObject::Find("Breakfast/Cupboard/Door")
                    ->GetComponent<engine::AnimationController>()
                    ->CurrentState()
                    .IsName("Open"));
    for (const char* place : {"Bowl", "Cereal", "Milk", "Spoon"}) {
        // Being taken over means that the thing now hangs below its own place: the bowl is looked
        // for at Breakfast/Places/BowlPlace/Pose/Bowl. Its position is compared as well, since it
        // can be a child of the pose and still be on its way there.
        const std::string pose = std::string("Breakfast/Places/") + place + "Place/Pose";
        const GameObject* thing = GameObject::Find(pose + "/" + place);
        ASSERT_NE(thing, nullptr) << place << " is in its place";
        EXPECT_LT(engine::Distance(thing->transform()->Position(), GameObject::Find(pose)->transform()->Position()),
                  0.05f)
            << place;
    }
    ASSERT_TRUE(walk.RunUntil([] { return Shown("Breakfast/BreakfastReady/Subtitles/Strip/Line"); }, 3));
    EXPECT_EQ(Text("Breakfast/BreakfastReady/Subtitles/Strip/Line"), "Breakfast is ready!");
    Until("Breakfast Activity Completed");
    Finish();
    EXPECT_EQ(Levels()[1], "completed Breakfast@2");
}

// The supermarket: the player pushes the cart (drive mode's vehicle here), riding at its handle; each
// thing on the list goes into the basket and is ticked, full push draws the skid trails and walks the
// player's legs, and the checkout stops the cart and wins.
TEST_F(WalkthroughTest, TheSupermarketIsShoppedWithTheCartAndEveryThingOnTheListIsTicked) {
    Begin("level4-supermarket");
    Until("Task: Now find the milk");
    const GameObject* cart = GameObject::Find("Cart");
    ASSERT_NE(cart, nullptr);
    EXPECT_EQ(GameObject::Find("Player")->transform()->Parent(), cart->transform()) << "at the handle";
    EXPECT_EQ(GameObject::Find("Player")->GetComponent<engine::AnimationController>()->GetFloat("Walk"), 1)
        << "walking behind the rolling cart";
    // Either trail will do, as the two wheels need not skid in the same frame.
    EXPECT_TRUE(cart->transform()->Find("TrailLeft")->GetComponent<engine::TrailRenderer>()->emitting ||
                cart->transform()->Find("TrailRight")->GetComponent<engine::TrailRenderer>()->emitting)
        << "full push draws a trail";
    Until("Supermarket Activity Completed");
    for (const char* thing : {"Apples", "Milk", "Bread", "Bananas"}) {
        EXPECT_TRUE(Shown((std::string("Supermarket/Basket/") + thing).c_str())) << thing << " in the cart";
        EXPECT_TRUE(Shown((std::string("Supermarket/ShoppingList/Card/") + thing + "/Tick").c_str())) << thing << " ticked";
    }
    const engine::Transform* basket = GameObject::Find("Supermarket/Basket")->transform();
    // The expected spot is given in the cart's own space, so it turns with the cart. A basket left
    // at a fixed offset in the world would miss it as soon as the cart turned.
    EXPECT_LT(engine::Distance(basket->Position(), cart->transform()->TransformPoint({0, 0.3f, 0.1f})), 0.3f)
        << "the basket's things stand in the cart, whichever way it faces";
    EXPECT_TRUE(Played("beep"));
    Finish();
    EXPECT_EQ(Levels(), (std::vector<std::string>{"started Supermarket@4", "completed Supermarket@4"}));
}

// The water fight is won by spraying on Sam until the splash gauge is full, and lost by spraying only
// while the aim is away until the water runs out: one outcome each, the gun stopped either way.
TEST_F(WalkthroughTest, TheWaterFightIsWonOnSamAndLostWhenTheWaterRunsOut) {
    for (const char* name : {"level5-water-fight", "level5-water-fight-dry"}) {
        SCOPED_TRACE(name);
        // A world for each outcome, hiding the fixture's own, so that the second run does not
        // start with the first one's gauge or water.
        test::TestWorld world;
        engine::RegisterUiInputActions(world.World());
        Lume::Walkthrough walk(world.World());
        for (const std::string& p : walk.Begin(kWalkthroughs + name + ".yaml")) ADD_FAILURE() << p;
        const bool won = std::string(name) == "level5-water-fight";
        ASSERT_TRUE(walk.RunUntilLog(won ? "Water Fight Activity Completed" : "Water Fight Activity Failed", 120));
        // Asks for inactive objects too, because the gun is expected to be switched off by now and
        // would not be found otherwise.
        const auto* gun = engine::FindObjectOfType<GunMechanics>(true);
        ASSERT_NE(gun, nullptr);
        EXPECT_FALSE(gun->gameObject()->ActiveSelf()) << "the gun stops";
        if (won) {
            // The two runs end on opposite limits: the win with the gauge at 100 or more and water
            // left, the loss with the water gone and a gauge that never moved.
            EXPECT_GE(gun->currentDamageStatus, 100);
            EXPECT_GT(gun->TotalAmount, 0);
        } else {
            EXPECT_LE(gun->TotalAmount, 0);
            EXPECT_EQ(gun->currentDamageStatus, 0) << "never sprayed while on Sam";
        }
        // Both outcomes are counted in both runs, so a level that reports winning and failing, or
        // one of them twice, does not pass.
        EXPECT_EQ(world.Log().Count("Water Fight Activity Completed"), won ? 1u : 0u);
        EXPECT_EQ(world.Log().Count("Water Fight Activity Failed"), won ? 0u : 1u);
        EXPECT_TRUE(walk.RunToEnd(30, 1));
        for (const std::string& p : walk.Problems()) ADD_FAILURE() << p;
    }
}

// Beach day: in the beach clothes, on the jet ski with Sam seated behind by the IK, the six buoys counted
// in order, and both back on the sand at the end with the jet ski parked.
TEST_F(WalkthroughTest, BeachDayRidesTheSixBuoysWithSamAndBothGetOffOnTheSand) {
    Begin("beach-day");
    Until("Task: Ride through the glowing buoys");
    EXPECT_EQ(Prefs::GetInt("BeachClothes"), 1);
    GameObject* sam = GameObject::Find("Beach Day/JetSki/Boat/Sam");
    ASSERT_NE(sam, nullptr) << "Sam sits on the jet ski";
    const engine::Vector3 seat = GameObject::Find("Beach Day/JetSki/Boat/PassengerSeat")->transform()->Position();
    // Much tighter than the checks on the hands, because Sam is placed on the seat while the hands
    // are reached by the IK.
    EXPECT_LT(engine::Distance(sam->transform()->Position(), seat), 0.01f);
    // The riders' own hands: the player's on the bars, Sam's on the player's back.
    world.World().RunFrames(5);
    // Follows the chain of bones from the model's hips to one hand. The side is put before each
    // arm bone's name, so "Left" leads through LeftShoulder, LeftUpperArm and LeftLowerArm to
    // LeftHand. The whole path must exist, as the result is not tested for null.
    const auto hand = [](const GameObject* model, const char* side) {
        return model->transform()
            ->Find(std::string("Hips/Spine/Chest/") + side + "Shoulder/" + side + "UpperArm/" + side + "LowerArm/" +
                   side + "Hand")
            ->Position();
    };
    const auto at = [](const char* path) { return GameObject::Find(path)->transform()->Position(); };
    const GameObject* rider = Lume::GameManager::Instance()->PlayerMesh.Get();
    EXPECT_LT(engine::Distance(hand(rider, "Left"), at("Beach Day/JetSki/Boat/Bars/LH")), 0.05f);
    EXPECT_LT(engine::Distance(hand(rider, "Right"), at("Beach Day/JetSki/Boat/Bars/RH")), 0.05f);
    const GameObject* samModel = GameObject::Find("Beach Day/JetSki/Boat/Sam/Model");
    EXPECT_LT(engine::Distance(hand(samModel, "Left"), at("Beach Day/JetSki/Boat/PLH")), 0.05f);
    Until("Task: All six! Now ride back to the beach");
    EXPECT_EQ(GameObject::Find("Beach Day/Counter/Count")->GetComponent<engine::TextField>()->text, "6/6");
    Until("Beach Day Activity Completed");
    // Having no parent means that the player stands in the scene itself again and no longer moves
    // with the jet ski.
    EXPECT_EQ(Lume::GameManager::Instance()->Player->transform()->Parent(), nullptr) << "off the jet ski";
    EXPECT_LT(GameObject::Find("Sam")->transform()->Position().z, 6) << "Sam on the sand";
    EXPECT_EQ(Prefs::GetInt("UnlockLevel"), 9);
    Finish();
    EXPECT_EQ(Levels(), (std::vector<std::string>{"started Beach Day@8", "completed Beach Day@8"}));
}

}  // namespace
