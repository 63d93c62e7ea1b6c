/*
 * Checks the count-down text and the running timer. The fixture turns relaxed play off and loads a
 * three-second timer whose text field lies under an inactive panel and whose end list pings a
 * probe. Tests start or stop the timer, advance the world, and read the text, the visibility and
 * the ping count.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/TextField.h"
#include "game/core/Timer.h"
#include "game/frontend/PrefKeys.h"
#include "tests/TestSupport.h"
#include "tests/engine/core/Probe.h"

namespace {

using engine::GameObject;

// The results fit adding one second and dropping the fraction: 64.98 becomes 65.98, shown as
// 01:05, and exactly 0 still shows 00:01. That is not rounding up, which would give 00:00 for 0.
// For 1e12 the nearest float is 999999995904; one more second is lost in its precision, and the
// remainder by 60 is 24.
TEST(TimerDisplay, ShowsMinutesAndSecondsCountingDownFromTheFullLength) {
    struct Case {
        float remaining;
        const char* shown;
    };
    for (const Case& c :
         {Case{64.98f, "01:05"}, Case{9.98f, "00:10"}, Case{0.02f, "00:01"}, Case{0, "00:01"},
          Case{59.5f, "01:00"}, Case{58.9f, "00:59"}, Case{-0.3f, "00:00"}, Case{3599.5f, "60:00"},
          // Minutes beyond the int range saturate; NaN reads as nothing left.
          Case{1e12f, "2147483647:24"}, Case{std::numeric_limits<float>::quiet_NaN(), "00:00"}})
        EXPECT_EQ(Timer::Format(c.remaining), c.shown) << c.remaining;
}

// With relaxed play off, as a parent may choose: the time running out runs the end list (it fails the level).
struct TimerTest : ::testing::Test {
    // The world member already exists when this body runs, so the preference is written into a
    // running world, but before the scene with the timer is loaded.
    TimerTest() {
        engine::Prefs::SetInt(PrefKeys::RelaxedPlay, 0);
        test::Probe::EnsureRegistered();
        world.LoadSceneText(R"(scene: Timed
objects:
  - {name: Ended, id: ended, components: [{type: Test.Probe}]}
  - name: Clock
    components:
      - type: Timer
        TotalTime: 3
        timeText: {ref: panel/Time, component: TextField}
        OnTimerEndEvents: [{target: ended, call: Test.Probe.Ping}]
  - name: Panel
    id: panel
    active: false
    children:
      - {name: Time, active: false, components: [{type: TextField}]}
)",
                            "Timed");
        timer = engine::FindObjectOfType<Timer>();
        text = timer->timeText.Get();
    }
    int Ends() const { return GameObject::Find("Ended")->GetComponent<test::Probe>()->pings; }
    // Both the text and its parent panel start inactive, so this turns true only if starting the
    // timer activates both.
    bool TextShown() const { return text->gameObject()->ActiveInHierarchy(); }

    test::TestWorld world;
    Timer* timer = nullptr;
    engine::TextField* text = nullptr;
};

// One frame in, slightly under 3 seconds remain and 00:03 shows. After 2.9 more, less than 0.1 is
// left, shown as 00:01, and the next 0.2 crosses zero. The remaining time then returns to 3, and
// five idle seconds must not run the list again.
TEST_F(TimerTest, RunsDownShowingItsTextThenHidesItAndRunsTheEndListOnce) {
    timer->StartTimer(true);
    EXPECT_TRUE(TextShown());
    world.Frames(1);
    EXPECT_EQ(text->text, "00:03");
    world.World().RunSeconds(2.9);
    EXPECT_EQ(text->text, "00:01");
    EXPECT_EQ(Ends(), 0);
    world.World().RunSeconds(0.2);
    EXPECT_EQ(Ends(), 1);
    EXPECT_TRUE(world.Log().Contains("Time has run out!"));
    EXPECT_FALSE(TextShown());
    EXPECT_FALSE(timer->timerIsRunning);
    EXPECT_EQ(timer->timeRemaining, 3);
    world.World().RunSeconds(5);
    EXPECT_EQ(Ends(), 1);
}

TEST_F(TimerTest, StoppingHidesTheTextWithoutTheEndList) {
    timer->StartTimer(true);
    world.World().RunSeconds(1);
    timer->StartTimer(false);
    EXPECT_FALSE(TextShown());
    world.World().RunSeconds(5);
    EXPECT_EQ(Ends(), 0);
}

// Four seconds pass in total before the first check, more than the full length, so no end yet
// proves the restart. The end comes 3.1 seconds after the second start.
TEST_F(TimerTest, StartingAgainWhileRunningRestartsFromTheFullLength) {
    timer->StartTimer(true);
    world.World().RunSeconds(2);
    timer->StartTimer(true);
    world.World().RunSeconds(2);
    EXPECT_EQ(Ends(), 0);
    world.World().RunSeconds(1.1);
    EXPECT_EQ(Ends(), 1);
}

// RunSeconds still steps through ten seconds at time scale 0, but the timer must not move. Once
// the scale is back at 1 it needs its full three seconds.
TEST_F(TimerTest, ItCountsGameTimeAndWaitsWhilePaused) {
    timer->StartTimer(true);
    engine::Time::SetTimeScale(0);
    world.World().RunSeconds(10);
    EXPECT_EQ(Ends(), 0);
    engine::Time::SetTimeScale(1);
    world.World().RunSeconds(3.1);
    EXPECT_EQ(Ends(), 1);
}

TEST_F(TimerTest, ALengthOfZeroEndsOnTheFirstRunningFrame) {
    timer->TotalTime = 0;
    timer->StartTimer(true);
    world.Frames(1);
    EXPECT_EQ(Ends(), 1);
}

// Relaxed play, the default: the timer counts down and goes, and nothing fails.
TEST_F(TimerTest, InRelaxedPlayTheTimeRunningOutFailsNothing) {
    // Deleting the key, instead of writing a 1, undoes the fixture's setting and tests the
    // behaviour without a stored choice.
    engine::Prefs::DeleteKey(PrefKeys::RelaxedPlay);
    timer->StartTimer(true);
    world.World().RunSeconds(3.2);
    EXPECT_TRUE(world.Log().Contains("Time has run out!"));
    EXPECT_TRUE(world.Log().Contains("Relaxed play: the level goes on"));
    EXPECT_FALSE(TextShown());
    EXPECT_EQ(Ends(), 0);
}

}  // namespace
