// Playing states: Play and cross-fades, normalised time over frames, loops, transitions with conditions,
// exit times and triggers, and transitions from any state. Frames are 1/8 s so that times add up exactly.
#include <gtest/gtest.h>

#include "tests/engine/anim/AnimTestSupport.h"

namespace test {
namespace {

// An eighth is a power of two, so floating point holds it and its sums without rounding. The tests
// count on this to land exactly on exit times and fade ends: eight frames are exactly 1 s.
constexpr double kFrame = 0.125;

// States without a length last 1 s. Walk goes back to Idle as soon as Speed is below 0.1, so tests
// that stay in Walk have to set Speed first. Speed starts at 0, which also makes Slow stand still
// until it is set. Calm starts true and so blocks the way out of Look.
constexpr const char* kStates = R"(
parameters:
  - {name: Speed, type: Float}
  - {name: Go, type: Trigger}
  - {name: Calm, type: Bool, defaultBool: true}
states:
  - name: Idle
    loop: true
    transitions:
      - {to: Walk, duration: 0, conditions: [{parameter: Speed, mode: Greater, threshold: 0.1}]}
      - {to: Wave, duration: 0, conditions: [{parameter: Go}]}
  - name: Walk
    length: 0.5
    loop: true
    transitions:
      - {to: Idle, duration: 0, conditions: [{parameter: Speed, mode: Less, threshold: 0.1}]}
  - name: Wave
    transitions:
      - {to: Idle, hasExitTime: true, exitTime: 1, duration: 0}
  - name: Look
    loop: true
    transitions:
      - {to: Wave, hasExitTime: true, exitTime: 0.5, duration: 0, conditions: [{parameter: Calm, mode: IfNot}]}
  - {name: Pose, length: 0.5}
  - {name: Slow, length: 0.5, loop: true, speed: 0.5, speedParameter: Speed}
)";

// The helpers count in frames of an eighth of a second and read the state of Hero, which starts in
// Idle.
class AnimationStateTest : public AnimTest {
  protected:
    AnimationStateTest() {
        WriteController("states", kStates);
        animation = Animated("states");
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame(kFrame);
    }
    std::string Current() const { return std::string(animation->CurrentState().name); }
    // The name is empty when no transition is running.
    std::string Next() const { return std::string(animation->NextState().name); }
    // The time does not wrap at the end of a pass: 1.375 is a second pass at 0.375.
    float Time() const { return animation->CurrentState().normalizedTime; }

    engine::AnimationController* animation;
};

// The first frame already counts towards the state: 0.125 s of a 1 s pass.
TEST_F(AnimationStateTest, StartsInTheFirstStateWhenNoDefaultIsNamed) {
    Frames(1);
    EXPECT_EQ(Current(), "Idle");
    EXPECT_FLOAT_EQ(Time(), 0.125f);
}

struct Timing {
    const char* state;
    float speed;  ///< the controller's
    int frames;
    float time;  ///< normalised, passes included
};

// Walk loops over 0.5 s; Pose does not loop and its time runs on past its end; Slow plays at 0.5 times its
// speed parameter (0.5 here, which also keeps Walk walking).
const Timing kTimings[] = {
    {"Walk", 1, 1, 0.25f}, {"Walk", 1, 5, 1.25f}, {"Walk", 2, 3, 1.5f},
    {"Pose", 1, 6, 1.5f},  {"Slow", 1, 4, 0.25f},
};

// The expected time is frames * 0.125 * speeds / length. Walk at double speed for 3 frames gives
// 0.375 * 2 / 0.5 = 1.5, and Slow for 4 frames gives 0.5 * 0.5 * 0.5 / 0.5 = 0.25. Each row starts
// from 0 because Play restarts the state, even where Walk follows Walk.
TEST_F(AnimationStateTest, NormalisedTimeAdvancesByStateLengthAndSpeeds) {
    animation->SetFloat("Speed", 0.5f);
    for (const Timing& t : kTimings) {
        SCOPED_TRACE(std::string(t.state) + " x" + std::to_string(t.speed));
        animation->speed = t.speed;
        animation->Play(t.state);
        Frames(t.frames);
        EXPECT_EQ(Current(), t.state);
        EXPECT_FLOAT_EQ(Time(), t.time);
    }
}

TEST_F(AnimationStateTest, SpeedParameterScalesTheState) {
    animation->Play("Slow");
    animation->SetFloat("Speed", 4);
    Frames(1);
    EXPECT_FLOAT_EQ(Time(), 0.125f * 0.5f * 4 / 0.5f);
    // The reported speed is the state's own 0.5 times the parameter's 4.
    EXPECT_FLOAT_EQ(animation->CurrentState().speed, 2);
}

// Until the next update the old state is still reported. That update then spends its whole frame
// in Pose, 0.125 / 0.5 = 0.25, and Walk is never entered.
TEST_F(AnimationStateTest, RequestsTakeEffectAtTheNextUpdateAndTheLastWins) {
    Frames(1);
    animation->Play("Walk");
    animation->Play("Pose");
    EXPECT_EQ(Current(), "Idle");
    Frames(1);
    EXPECT_EQ(Current(), "Pose");
    EXPECT_FLOAT_EQ(Time(), 0.25f);
}

// Without a restart the fourth frame would bring the time to 1 instead of 0.25.
TEST_F(AnimationStateTest, PlayingTheCurrentStateRestartsIt) {
    animation->SetFloat("Speed", 1);
    animation->Play("Walk");
    Frames(3);
    animation->Play("Walk");
    Frames(1);
    EXPECT_FLOAT_EQ(Time(), 0.25f);
}

TEST_F(AnimationStateTest, FixedCrossFadeBlendsForItsSecondsThenSwitches) {
    Frames(1);
    animation->CrossFadeInFixedTime("Pose", 0.25f);
    Frames(1);
    EXPECT_TRUE(animation->IsInTransition());
    EXPECT_EQ(Current(), "Idle");
    EXPECT_EQ(Next(), "Pose");
    EXPECT_FLOAT_EQ(animation->NextState().normalizedTime, 0.25f);
    Frames(1);
    EXPECT_FALSE(animation->IsInTransition());
    EXPECT_EQ(Current(), "Pose");
    EXPECT_FLOAT_EQ(Time(), 0.5f);
    EXPECT_EQ(Next(), "");
}

// The fraction is taken of Idle, which is left, and not of Pose: half of 1 s takes four frames,
// while half of Pose's 0.5 s would be over after two.
TEST_F(AnimationStateTest, NormalisedCrossFadeLastsAFractionOfTheCurrentStatesLength) {
    animation->CrossFade("Pose", 0.5f);  // Idle lasts 1 s: half a second
    Frames(3);
    EXPECT_TRUE(animation->IsInTransition());
    Frames(1);
    EXPECT_EQ(Current(), "Pose");
}

// The repeated request must not start anything anew. The fade ends on its first schedule after two
// frames, and Pose has run through both of them.
TEST_F(AnimationStateTest, CrossFadeToTheStateAlreadyFadedToKeepsTheFadeGoing) {
    animation->CrossFadeInFixedTime("Pose", 0.25f);
    Frames(1);
    animation->CrossFadeInFixedTime("Pose", 0.25f);
    Frames(1);
    EXPECT_FALSE(animation->IsInTransition());
    EXPECT_EQ(Current(), "Pose");
    EXPECT_FLOAT_EQ(Time(), 0.5f);
}

// Both fades last eight frames, so the first is cut short after one. Walk takes over as the state
// to fade from, and Idle drops out.
TEST_F(AnimationStateTest, CrossFadeDuringAFadeFadesFromTheStateThatWasFadedTo) {
    animation->CrossFadeInFixedTime("Walk", 1);
    Frames(1);
    animation->CrossFadeInFixedTime("Pose", 1);
    Frames(1);
    EXPECT_EQ(Current(), "Walk");
    EXPECT_EQ(Next(), "Pose");
}

// The fade to Walk has seven frames left when Play cuts it off.
TEST_F(AnimationStateTest, PlayEndsAFade) {
    animation->CrossFadeInFixedTime("Walk", 1);
    Frames(1);
    animation->Play("Pose");
    Frames(1);
    EXPECT_FALSE(animation->IsInTransition());
    EXPECT_EQ(Current(), "Pose");
}

// These transitions have a duration of 0, so the switch is complete within the update that finds
// the condition true.
TEST_F(AnimationStateTest, ConditionsOnFloatsSwitchBothWays) {
    animation->SetFloat("Speed", 0.5f);
    Frames(1);
    EXPECT_EQ(Current(), "Walk");
    animation->SetFloat("Speed", 0);
    Frames(1);
    EXPECT_EQ(Current(), "Idle");
}

// If Go were still set after starting the transition, Idle would leave for Wave again during the
// last four frames.
TEST_F(AnimationStateTest, TriggerIsConsumedByTheTransitionItStarts) {
    animation->SetTrigger("Go");
    Frames(1);
    EXPECT_EQ(Current(), "Wave");
    Frames(8);  // Wave ends after 1 s and returns to Idle
    EXPECT_EQ(Current(), "Idle");
    Frames(4);
    EXPECT_EQ(Current(), "Idle");
}

// Go stays set while Walk ignores it. Back in Idle it takes one more update to act, because the
// update that leaves Walk does not go on to test the transitions of Idle.
TEST_F(AnimationStateTest, TriggerWaitsForATransitionThatTestsIt) {
    animation->SetFloat("Speed", 1);
    Frames(1);
    animation->SetTrigger("Go");  // Walk does not test Go
    Frames(2);
    EXPECT_EQ(Current(), "Walk");
    animation->SetFloat("Speed", 0);
    Frames(1);
    EXPECT_EQ(Current(), "Idle");
    Frames(1);
    EXPECT_EQ(Current(), "Wave");
}

// Both calls come before the first update, so no transition ever sees the trigger set.
TEST_F(AnimationStateTest, ResetTriggerClearsIt) {
    animation->SetTrigger("Go");
    animation->ResetTrigger("Go");
    Frames(2);
    EXPECT_EQ(Current(), "Idle");
}

// Seven frames bring Wave to 0.875, and the eighth reaches 1 and leaves in that same update.
TEST_F(AnimationStateTest, ExitTimeOfAStateThatDoesNotLoopIsItsEnd) {
    animation->Play("Wave");
    Frames(7);
    EXPECT_EQ(Current(), "Wave");
    Frames(1);
    EXPECT_EQ(Current(), "Idle");
}

// Look's exit time 0.5 is reached once per pass; a condition that becomes true after it waits for the
// next pass.
TEST_F(AnimationStateTest, ExitTimeBelowOneOnALoopIsReachedOncePerPass) {
    // Calm turns false at 0.625, after the first exit time has gone by. The time then runs through
    // 1.375 without leaving, and the twelfth frame reaches 1.5, the exit time of the second pass.
    animation->Play("Look");
    Frames(5);
    animation->SetBool("Calm", false);
    Frames(6);
    EXPECT_EQ(Current(), "Look");
    EXPECT_FLOAT_EQ(Time(), 1.375f);
    Frames(1);
    EXPECT_EQ(Current(), "Wave");
}

// Six requests, by Play and by CrossFade, share one warning.
TEST_F(AnimationStateTest, UnknownStateWarnsOnceAndChangesNothing) {
    for (int i = 0; i < 3; ++i) {
        animation->Play("Run");
        animation->CrossFade("Run", 0.2f);
        Frames(1);
    }
    EXPECT_EQ(Warnings("AnimationController on Hero (anim/states): no state \"Run\""), 1u);
    EXPECT_EQ(Current(), "Idle");
}

// Builds a controller in which Hit is tested both by a transition from any state and by one of
// Idle's own, so the order between them decides where it leads. The argument is the YAML value put
// in place of SELF.
std::string AnyState(const std::string& canTransitionToSelf) {
    std::string text = R"(
parameters:
  - {name: Hit, type: Trigger}
  - {name: Stun, type: Bool}
defaultState: Idle
anyStateTransitions:
  - {to: Hurt, duration: 0, conditions: [{parameter: Hit}]}
  - {to: Stunned, duration: 0, canTransitionToSelf: SELF, conditions: [{parameter: Stun}]}
states:
  - {name: Other, loop: true}
  - {name: Idle, loop: true, transitions: [{to: Other, duration: 0, conditions: [{parameter: Hit}]}]}
  - {name: Hurt}
  - {name: Stunned, loop: true}
)";
    // The search respects case and so passes over the end of the key canTransitionToSelf.
    text.replace(text.find("SELF"), 4, canTransitionToSelf);
    return text;
}

// Guard is in Idle when Hit is set, and both transitions that test it are ready. Ending in Hurt
// and not in Other shows which one is tried first.
TEST_F(AnimationStateTest, TransitionsFromAnyStateComeFirst) {
    WriteController("any", AnyState("false"));
    engine::AnimationController* any = Animated("any", "Guard");
    any->SetTrigger("Hit");
    Frames(1);
    EXPECT_EQ(any->CurrentState().name, "Hurt");
}

// Stun holds while the state runs: without self-transitions it keeps playing, with them it restarts at
// every update.
TEST_F(AnimationStateTest, TransitionFromAnyStateRestartsTheCurrentOnlyWhenAllowed) {
    // Transitions are tested after time has advanced, so a state entered by one stands at 0 at the
    // end of that frame. Five frames thus leave four for Stunned to play, 4 * 0.125 = 0.5. When it
    // may restart itself it is put back to 0 each time.
    for (const auto& [allowed, time] : {std::pair{"false", 0.5f}, std::pair{"true", 0.0f}}) {
        SCOPED_TRACE(allowed);
        const std::string name = std::string("any_") + allowed;
        WriteController(name, AnyState(allowed));
        engine::AnimationController* any = Animated(name, name);
        any->SetBool("Stun", true);
        Frames(5);
        EXPECT_EQ(any->CurrentState().name, "Stunned");
        EXPECT_FLOAT_EQ(any->CurrentState().normalizedTime, time);
    }
}

}  // namespace
}  // namespace test
