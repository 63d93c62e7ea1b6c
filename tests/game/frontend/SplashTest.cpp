/*
 * Builds small scenes from text in a ContentWorld and checks when a splash hands over to the scene
 * after it. The Splash tests cover a fixed wait in game time and the input that cuts it short,
 * while SplashSoundTest builds a splash whose length is that of its sound. In both, content is
 * built first, then the scene is started, and only then is time advanced. Input is set on the
 * shared Input object between two runs, so the next frames see it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/RunRecord.h"
#include "game/minigames/PuzzleGame.h"
#include "game/minigames/Sing.h"
#include "tests/game/core/MissionTestScenes.h"

namespace {

using engine::GameObject;

TEST(Splash, LoadsTheMainMenuAfterTenSecondsOfGameTimeWithTheScreenKeptAwake) {
    test::ContentWorld w;
    w.Build({{"Splash", "scene: Splash\nobjects:\n  - {name: Splash, components: [{type: Splash}]}\n"},
             {"MainMenu", ""}});
    w.Start("Splash");
    // The two runs bracket the ten seconds: 9.9 is still short of them, and 9.9 + 0.3 = 10.2 is
    // past them.
    w.Run(9.9);
    EXPECT_EQ(w.Active(), "Splash");
    EXPECT_TRUE(w.World().Log().Contains("Screen sleep timeout off"));
    w.Run(0.3);
    EXPECT_EQ(w.Active(), "MainMenu");
}

TEST(Splash, WaitsInGameTime) {
    test::ContentWorld w;
    w.Build({{"Splash", "scene: Splash\nobjects:\n  - {name: Splash, components: [{type: Splash}]}\n"},
             {"MainMenu", ""}});
    w.Start("Splash");
    // Twenty seconds is twice the splash's wait, so a wait that ignored the time scale would have
    // reached the menu by the check.
    engine::Time::SetTimeScale(0);
    w.Run(20);
    EXPECT_EQ(w.Active(), "Splash");
}

// A first start sees the whole splash; once the menu has been reached before, a click, a key or a tap
// goes there at once.
TEST(Splash, CanBeSkippedOnceTheGameHasBeenStartedBefore) {
    struct Case {
        const char* name;
        int newGame;
        std::function<void()> press;
        bool skipped;
    };
    for (const Case& c :
         {Case{"first start, click", 0, [] { engine::Input::Get().SetMouseButton(0, true); }, false},
          Case{"click", 1, [] { engine::Input::Get().SetMouseButton(0, true); }, true},
          Case{"key", 1, [] { engine::Input::Get().PressKey("Space"); }, true},
          Case{"tap", 1,
               [] {
                   engine::Input::Get().SetTouches({engine::Touch{0, {10, 10}, {}}});
               },
               true},
          Case{"nothing", 1, [] {}, false}}) {
        test::ContentWorld w;
        w.Build({{"Splash", "scene: Splash\nobjects:\n  - {name: Splash, components: [{type: Splash}]}\n"},
                 {"MainMenu", ""}});
        w.Start("Splash");
        engine::Prefs::SetInt("NewGame", c.newGame);
        w.Run(1);
        // The press comes one second in and the case ends at 1.5 seconds, far short of ten, so
        // only the press can explain MainMenu being active.
        c.press();
        w.Run(0.5);
        EXPECT_EQ(w.Active(), c.skipped ? "MainMenu" : "Splash") << c.name;
    }
}

// A half-second sound whose volume rises over it; "Next" is the scene it leads to.
struct SplashSoundTest : ::testing::Test {
    // The curve is a straight line from 0 to 1, so the volume equals the part of the clip already
    // played. A goTo that is not among the built scenes makes the load fail and leaves Intro
    // active.
    void Start(const std::string& goTo) {
        w.Write("assets/sounds/jingle.yaml", "type: AudioClip\ntones: [{frequency: 660, seconds: 0.5}]\n");
        w.Build({{"Intro", R"(scene: Intro
objects:
  - name: Intro
    components:
      - {type: AudioSource, playOnAwake: false}
      - type: SplashScreenBehaviour
        splashSound: {asset: sounds/jingle}
        goToScene: )" + goTo + R"(
        soundCurve: [[0, 0], [1, 1]]
)"},
                 {"Next", ""}});
        w.Start("Intro");
    }
    static void Tap() {
        engine::Input::Get().SetTouches({engine::Touch{0, {300, 300}, {}, engine::TouchPhase::Ended}});
    }

    test::ContentWorld w;
};

TEST_F(SplashSoundTest, PlaysItsSoundWithTheCurvesVolumeThenGoesOnWhenTheSoundEnds) {
    Start("Next");
    w.World().Frames(1);
    auto* source = GameObject::Find("Intro")->GetComponent<engine::AudioSource>();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NE(engine::RunRecord::Get().sounds.back().clip.find("jingle"), std::string::npos);
    w.Run(0.25);
    // A quarter second is half of the 0.5 second clip, so the line gives 0.5. The tolerance of
    // 0.06 allows for about 0.03 seconds of frame timing.
    EXPECT_NEAR(source->volume, 0.5f, 0.06f);
    // This brings the time to about 0.45 seconds, just before the clip ends; the 0.1 after it
    // passes the end.
    w.Run(0.2);
    EXPECT_EQ(w.Active(), "Intro");
    w.Run(0.1);
    EXPECT_EQ(w.Active(), "Next");
}

TEST_F(SplashSoundTest, ATapGoesOnAtOnceAndTheScheduledLoadNeverFollows) {
    Start("Elsewhere");  // not in the build, so the splash stays and a second load would show
    w.World().Frames(2);
    Tap();
    w.World().Frames(1);
    EXPECT_EQ(w.World().Log().Count("Cannot load scene \"Elsewhere\""), 1u);
    // One second outlasts the half-second sound, so a load still scheduled for its end would raise
    // the count to 2.
    w.Run(1);
    EXPECT_EQ(w.World().Log().Count("Cannot load scene \"Elsewhere\""), 1u);
}

TEST_F(SplashSoundTest, RestartsTheLearningSectionsAdvertisementInterval) {
    Start("Next");
    w.World().Frames(1);
    PuzzleGame* interval = Sing::gm();
    ASSERT_NE(interval, nullptr);
    EXPECT_NEAR(interval->curTimePlusDelay,
                static_cast<float>(engine::Time::RealTimeSinceStartup()) + interval->adDelay, 0.05f);
}

}  // namespace
