// Animation events fire once per pass at their normalised time, also at 0 and 1 and when a frame jumps
// over them, with the argument their operation takes; state behaviours are entered, updated, moved and
// left in order, each object with its own copies.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/AnimationControllerAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/engine/anim/AnimTestSupport.h"

namespace test {
namespace {

using Calls = std::vector<std::string>;

// The Loop events are listed out of time order, with 1 before 0, so the calls can only come out as
// start, middle, end if they are ordered by time. Loop, Once, Args and Silent name no length and
// take 1 s for a pass, so four frames of 0.25 s make one pass.
constexpr const char* kEvents = R"(
defaultState: Loop
states:
  - name: Loop
    loop: true
    events:
      - {time: 1, call: Say, stringArg: end}
      - {time: 0, call: Say, stringArg: start}
      - {time: 0.5, call: Say, stringArg: middle}
  - name: Once
    events:
      - {time: 0, call: Say, stringArg: start}
      - {time: 1, call: Say, stringArg: end}
  - name: Quick
    length: 0.1
    loop: true
    events: [{time: 0.5, call: Step}]
  - name: Args
    events:
      - {time: 0.1, call: Step, intArg: 4}
      - {time: 0.2, call: Count, intArg: 4}
      - {time: 0.3, call: Scale, floatArg: 2.5}
      - {time: 0.4, call: Say, stringArg: hi}
      - {time: 0.5, call: Flag, intArg: 1}
      - {time: 0.6, call: Pick, objectArg: {asset: anim/other}}
  - name: Silent
    loop: true
    events: [{time: 0.5, call: Nobody}]
)";

// Each test starts with Hero in Loop, the default state, with a listener on the same object that
// writes the events it receives to the shared record AnimCalls().
class AnimationEventTest : public AnimTest {
  protected:
    AnimationEventTest() {
        // The Pick event refers to anim/other, so that asset has to exist for its objectArg to
        // name something.
        WriteController("other", "states: [{name: Idle}]\n");
        WriteController("events", kEvents);
        animation = Animated("events");
        animation->gameObject()->AddComponent<EventListener>();
    }
    /// The calls of each frame of `seconds`.
    std::vector<Calls> Frames(int count, double seconds) {
        std::vector<Calls> frames;
        for (int i = 0; i < count; ++i) {
            // The record is emptied before every frame, so each entry holds the calls of that
            // frame alone and a frame without events gives an empty list.
            AnimCalls().clear();
            Frame(seconds);
            frames.push_back(AnimCalls());
        }
        return frames;
    }
    engine::AnimationController* animation;
};

// An event lying exactly on a frame's end belongs to that frame and is not repeated in the next:
// 0.5 fires in frame 2 and frame 3 is empty. Frame 4 ends at 1.0, which is both the end of one
// pass and the start of the next, so it fires the event at 1 and then the one at 0.
TEST_F(AnimationEventTest, LoopFiresEachEventOncePerPassWithBothEndsAtTheWrap) {
    const std::vector<Calls> expected = {
        {"Say(start)"},
        {"Say(middle)"},
        {},
        {"Say(end)", "Say(start)"},
        {},
        {"Say(middle)"},
        {},
        {"Say(end)", "Say(start)"},
    };
    EXPECT_EQ(Frames(8, 0.25), expected);
}

// Frame 4 reaches time 1 and fires the end event. Frames 5 and 6 run past the end, where neither
// event may come again.
TEST_F(AnimationEventTest, StateThatDoesNotLoopFiresItsEventsOnlyOnItsOnePass) {
    animation->Play("Once");
    const std::vector<Calls> expected = {{"Say(start)"}, {}, {}, {"Say(end)"}, {}, {}};
    EXPECT_EQ(Frames(6, 0.25), expected);
}

// One frame from 0 to 0.25 covers the events at 0.1 and 0.2 but stops short of the one at 0.3.
TEST_F(AnimationEventTest, FrameThatJumpsOverEventsFiresThemAllInTimeOrder) {
    animation->Play("Args");
    EXPECT_EQ(Frames(1, 0.25), (std::vector<Calls>{{"Step()", "Count(4)"}}));
}

// With a length of 0.1 s, a frame of 0.3 s holds three passes, and the event at half a pass is met
// at 0.05, 0.15 and 0.25 s.
TEST_F(AnimationEventTest, FrameLongerThanAPassFiresOncePerPass) {
    animation->Play("Quick");
    EXPECT_EQ(Frames(1, 0.3), (std::vector<Calls>{{"Step()", "Step()", "Step()"}}));
}

// Entering the state is enough to fire its event at 0, even though no time passes. The later
// frames stay at time 0 and must not fire it again.
TEST_F(AnimationEventTest, NoTimeNoEventsButAStateStartEvenWhenPaused) {
    engine::Time::SetTimeScale(0);
    EXPECT_EQ(Frames(3, 0.25), (std::vector<Calls>{{"Say(start)"}, {}, {}}));
}

// Frames of a third of a second split the six events three and three. Step is given intArg 4 but
// is recorded without an argument, because the operation takes none, and Flag turns its intArg 1
// into true.
TEST_F(AnimationEventTest, EachOperationGetsTheArgumentOfItsType) {
    animation->Play("Args");
    const std::vector<Calls> expected = {{"Step()", "Count(4)", "Scale(2.5)"},
                                         {"Say(hi)", "Flag(true)", "Pick(anim/other)"}};
    EXPECT_EQ(Frames(2, 1.0 / 3), expected);
}

// Six frames make 1.5 s, so the event at 0.5 is reached in frames 2 and 6, yet only the first time
// may warn.
TEST_F(AnimationEventTest, EventWithoutAReceiverWarnsOnce) {
    animation->Play("Silent");
    Frames(6, 0.25);
    EXPECT_EQ(
        Warnings("AnimationController on Hero (anim/events): the event \"Nobody\" of the state \"Silent\" "
                 "has no receiver"),
        1u);
}

// Both the start and the middle event go unheard in these two frames. They share the state and the
// operation name, and together they give a single warning.
TEST_F(AnimationEventTest, DisabledComponentsReceiveNothing) {
    animation->GetComponent<EventListener>()->SetEnabled(false);
    EXPECT_EQ(Frames(2, 0.25), (std::vector<Calls>{{}, {}}));
    EXPECT_EQ(Warnings("the event \"Say\" of the state \"Loop\" has no receiver"), 1u);
}

// No default is named, so A, the first state, is entered at the start. The label is what tells the
// two states apart in the recorded calls.
constexpr const char* kBehaviours = R"(
states:
  - {name: A, loop: true, behaviours: [{type: AnimTest.StateLog, label: A}]}
  - {name: B, loop: true, behaviours: [{type: AnimTest.StateLog, label: B}]}
)";

class StateBehaviourTest : public AnimTest {
  protected:
    StateBehaviourTest() { WriteController("behaviours", kBehaviours); }
    // A frame lasts 0.125 s, so a fade of 0.25 s is over after two calls. Calls recorded before
    // the frame are dropped.
    Calls FrameCalls() {
        AnimCalls().clear();
        Frame(0.125);
        return AnimCalls();
    }
};

// A recorded call reads object, label, callback and a number. The number stays 1 when A is updated
// a second time and becomes 2 when a state is entered again, so it follows the entries. While
// fading, the new state is entered first, then both are updated and both moved, the current one
// ahead of the next. The frame that ends the fade only lets A exit.
TEST_F(StateBehaviourTest, EnterUpdateMoveAndExitFollowTheStatesThroughAFade) {
    engine::AnimationController* animation = Animated("behaviours");
    EXPECT_EQ(FrameCalls(), (Calls{"Hero.A.Enter#1", "Hero.A.Update#1", "Hero.A.Move#1"}));
    animation->CrossFadeInFixedTime("B", 0.25f);
    EXPECT_EQ(FrameCalls(), (Calls{"Hero.B.Enter#1", "Hero.A.Update#1", "Hero.B.Update#1", "Hero.A.Move#1",
                                   "Hero.B.Move#1"}));
    EXPECT_EQ(FrameCalls(), (Calls{"Hero.A.Exit#1", "Hero.B.Update#1", "Hero.B.Move#1"}));
}

TEST_F(StateBehaviourTest, DisablingLeavesTheStateAndEnablingEntersTheDefaultAgain) {
    engine::AnimationController* animation = Animated("behaviours");
    animation->Play("B");
    FrameCalls();
    // The record is read without running a frame, since disabling and enabling make their calls at
    // once. A.Enter#2 shows that A had been entered once before, ahead of B.
    AnimCalls().clear();
    animation->SetEnabled(false);
    animation->SetEnabled(true);
    EXPECT_EQ(AnimCalls(), (Calls{"Hero.B.Exit#1", "Hero.A.Enter#2"}));
}

// Both objects play the same asset in the same frame. A copy shared between them would be entered
// twice, and one of the two entries would not be numbered 1.
TEST_F(StateBehaviourTest, EveryObjectPlaysItsOwnCopies) {
    Animated("behaviours", "Hero");
    Animated("behaviours", "Sidekick");
    const Calls calls = FrameCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Hero.A.Enter#1"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Sidekick.A.Enter#1"), 1);
}

TEST_F(StateBehaviourTest, SwappingTheAssetLeavesTheOldStateAndEntersTheNewDefault) {
    WriteController("swap", "states: [{name: C, behaviours: [{type: AnimTest.StateLog, label: C}]}]\n");
    engine::AnimationController* animation = Animated("behaviours");
    FrameCalls();
    // Assigning the asset makes no call by itself. The next frame lets the old state exit before
    // the new default is entered, updated and moved.
    animation->controller = LoadController("swap");
    EXPECT_EQ(FrameCalls(), (Calls{"Hero.A.Exit#1", "Hero.C.Enter#1", "Hero.C.Update#1", "Hero.C.Move#1"}));
    EXPECT_EQ(animation->CurrentState().name, "C");
}

// On exit the behaviour clears Busy, a parameter that only the old asset has. The exit therefore
// has to run while the old parameters are still in place, or it would log that there is no such
// parameter.
TEST_F(StateBehaviourTest, BehaviourLeavingTheOldAssetsStateStillReachesTheOldParameters) {
    WriteController(
        "flagging",
        "parameters: [{name: Busy, type: Bool, defaultBool: true}]\n"
        "states: [{name: A, behaviours: [{type: AnimTest.StateLog, label: A, clearOnExit: Busy}]}]\n");
    WriteController("plain", "states: [{name: C}]\n");
    engine::AnimationController* animation = Animated("flagging");
    FrameCalls();
    animation->controller = LoadController("plain");
    EXPECT_EQ(FrameCalls(), (Calls{"Hero.A.Exit#1"}));
    EXPECT_EQ(tw.Log().Count("no parameter"), 0u);
}

}  // namespace
}  // namespace test
