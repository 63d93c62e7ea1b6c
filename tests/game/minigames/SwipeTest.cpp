// Swipes: the threshold of 15 % of the screen's height, the dominant direction (vertical on a tie),
// directions switched off, taps, two fingers, the test keys, and no camera.
#include <gtest/gtest.h>

#include <deque>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "game/minigames/Swipe.h"
#include "tests/TestSupport.h"

namespace {

using engine::TouchPhase;
using engine::Vector2;

// The touches reach Swipe through a queue: Frame adds one list and runs one frame, and the
// callback in the Input phase hands that list to Input. One call to Frame is therefore one frame
// of finger positions.
class SwipeTest : public ::testing::Test {
  protected:
    SwipeTest() {
        tw.World().AddPhase(engine::FramePhase::Input, 50, [this] {
            // An empty queue leaves Input untouched, so the frames run by Start and by the key
            // test set no touches.
            if (feed_.empty()) return;
            engine::Input::Get().SetTouches(feed_.front());
            feed_.pop_front();
        });
    }
    void Start(bool up, bool down, bool left, bool right) {
        // The resolution is set before the scene is loaded, so a threshold worked out at startup
        // already sees it: 15 % of 1080 is the 162 expected of dragDistance.
        engine::Screen::SetResolution(1920, 1080);
        tw.LoadSceneText(R"(scene: Test
objects:
  - name: Swiper
    components: [{type: Swipe}]
)");
        swipe = engine::FindObjectOfType<Swipe>();
        swipe->Up_Swipe = up, swipe->Down_Swipe = down, swipe->Left_Swipe = left, swipe->Right_Swipe = right;
        // The listeners append one letter apiece, so the string shows which events fired, how
        // often and in what order.
        swipe->UpSwipe_Event.AddListener([this] { fired += "U"; });
        swipe->Down_Swipe_Event.AddListener([this] { fired += "D"; });
        swipe->Left_Swipe_Event.AddListener([this] { fired += "L"; });
        swipe->Right_Swipe_Event.AddListener([this] { fired += "R"; });
        tw.Frames(1);
    }
    void Frame(std::vector<engine::Touch> touches) {
        feed_.push_back(std::move(touches));
        tw.Frames(1);
    }
    // The finger goes down, moves half the way and lifts at the full offset. For {0, 163} the
    // frames are at y 500, 581.5 and 663: neither step of 81.5 passes 162, so a swipe must be
    // measured from the touch-down.
    void Gesture(Vector2 from, Vector2 by) {
        Frame({{0, from, {}, TouchPhase::Began}});
        Frame({{0, from + by * 0.5f, by * 0.5f, TouchPhase::Moved}});
        Frame({{0, from + by, by * 0.5f, TouchPhase::Ended}});
    }
    size_t LogCount(const char* text) const { return tw.Log().Count(text); }

    test::TestWorld tw;
    Swipe* swipe = nullptr;
    std::string fired;

  private:
    std::deque<std::vector<engine::Touch>> feed_;
};

TEST_F(SwipeTest, AMovementBeyondTheThresholdIsASwipeInItsLargerDirection) {
    struct Case {
        Vector2 by;
        const char* log;
        const char* fired;
    };
    // The threshold itself still counts as a tap: 162 is one, 163 a swipe. {-162, 162} is a tap
    // although its diagonal is about 229, because the axes are compared one by one.
    const Case cases[] = {
        {{0, 162}, "Tap", ""},           {{0, 163}, "Up Swipe", "U"},      {{0, -163}, "Down Swipe", "D"},
        {{163, 0}, "Right Swipe", "R"},  {{-163, 0}, "Left Swipe", "L"},   {{200, 200}, "Up Swipe", "U"},
        {{-300, -300}, "Down Swipe", "D"}, {{300, -299}, "Right Swipe", "R"}, {{-162, 162}, "Tap", ""},
    };
    Start(true, true, true, true);
    EXPECT_EQ(swipe->dragDistance, 162);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.by.x << ", " << c.by.y);
        fired.clear();
        // The log grows over the whole table and some texts come up twice, so the count is
        // compared with the one before the gesture.
        const size_t before = LogCount(c.log);
        Gesture({900, 500}, c.by);
        EXPECT_EQ(LogCount(c.log), before + 1);
        EXPECT_EQ(fired, c.fired);
    }
}

// A swipe in a direction switched off is logged and fires nothing; the keys fire every list regardless.
TEST_F(SwipeTest, SwitchedOffDirectionsAreLoggedOnlyAndTheKeysFireAnyway) {
    Start(false, false, false, false);
    for (Vector2 by : {Vector2{0, 400}, Vector2{0, -400}, Vector2{-400, 0}, Vector2{400, 0}}) Gesture({900, 500}, by);
    EXPECT_EQ(fired, "");
    for (const char* text : {"Up Swipe", "Down Swipe", "Left Swipe", "Right Swipe"}) EXPECT_EQ(LogCount(text), 1u) << text;
    for (const char* key : {"Space", "Keypad Enter", "Left", "Right"}) {
        engine::Input::Get().PressKey(key);
        tw.Frames(1);
    }
    // Space stands for up and Keypad Enter for down, followed by the two arrows.
    EXPECT_EQ(fired, "UDLR");
}

// While two fingers are down nothing is measured; the one left over ends against the last touch-down.
TEST_F(SwipeTest, TwoFingersAreIgnoredAndTheFingerLeftEndsAgainstTheLastTouchDown) {
    Start(true, true, true, true);
    Frame({{0, {900, 500}, {}, TouchPhase::Began}});
    Frame({{0, {900, 500}, {}, TouchPhase::Stationary}, {1, {100, 100}, {}, TouchPhase::Began}});
    Frame({{0, {900, 900}, {}, TouchPhase::Moved}, {1, {100, 900}, {}, TouchPhase::Ended}});
    EXPECT_EQ(fired, "");
    EXPECT_EQ(swipe->lp.y, 0) << "no movement measured while two fingers are down";
    // Finger 0 lifts 400 above its own touch-down at y 500, well past 162.
    Frame({{0, {900, 900}, {}, TouchPhase::Ended}});
    EXPECT_EQ(fired, "U");
}

TEST_F(SwipeTest, WithoutACameraItWarnsAndStillSwipes) {
    Start(true, true, true, true);
    EXPECT_TRUE(tw.Log().Contains("Swipe found no camera"));
    Gesture({900, 500}, {0, 300});
    EXPECT_EQ(fired, "U");
}

}  // namespace
