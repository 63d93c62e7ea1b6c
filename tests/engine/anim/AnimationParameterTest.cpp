// Parameters of an animation controller: defaults, damping, and misuse that must warn once and change
// nothing.
#include <gtest/gtest.h>

#include <limits>

#include "engine/math/Scalar.h"
#include "tests/engine/anim/AnimTestSupport.h"

namespace test {
namespace {

// One parameter of each type, with defaults that differ from zero and false wherever one is given,
// so that a default that was not applied shows up.
constexpr const char* kParameters = R"(
parameters:
  - {name: Speed, type: Float, defaultFloat: 0.5}
  - {name: Mode, type: Int, defaultInt: 3}
  - {name: Grounded, type: Bool, defaultBool: true}
  - {name: Jump, type: Trigger}
states:
  - {name: Idle}
)";

// Every test gets a fresh Hero whose parameters still hold the defaults above.
class AnimationParameterTest : public AnimTest {
  protected:
    AnimationParameterTest() {
        WriteController("params", kParameters);
        animation = Animated("params");
    }
    engine::AnimationController* animation;
};

TEST_F(AnimationParameterTest, StartAtTheirDefaultsAndKeepWhatIsSet) {
    EXPECT_FLOAT_EQ(animation->GetFloat("Speed"), 0.5f);
    EXPECT_EQ(animation->GetInteger("Mode"), 3);
    EXPECT_TRUE(animation->GetBool("Grounded"));
    animation->SetFloat("Speed", 2);
    animation->SetInteger("Mode", -1);
    animation->SetBool("Grounded", false);
    // A frame runs between setting and reading, because an update must not put the defaults back.
    Frame(0.1);
    EXPECT_FLOAT_EQ(animation->GetFloat("Speed"), 2);
    EXPECT_EQ(animation->GetInteger("Mode"), -1);
    EXPECT_FALSE(animation->GetBool("Grounded"));
}

// The test runs the same spring next to the controller, keeping its own value and velocity. No
// frame is run: each damped call advances the spring by the time step passed to it, here 0.05 s
// with a damp time of 0.2 s and no limit on speed.
TEST_F(AnimationParameterTest, DampedFloatFollowsACriticallyDampedSpring) {
    float expected = 0.5f;
    float velocity = 0;
    for (int i = 0; i < 20; ++i) {
        animation->SetFloat("Speed", 10, 0.2f, 0.05f);
        expected =
            engine::SmoothDamp(expected, 10, velocity, 0.2f, std::numeric_limits<float>::infinity(), 0.05f);
        ASSERT_FLOAT_EQ(animation->GetFloat("Speed"), expected) << "step " << i;
    }
    // Another 200 steps add 10 s, fifty times the damp time, by which point the value has to have
    // settled on the target.
    for (int i = 0; i < 200; ++i) animation->SetFloat("Speed", 10, 0.2f, 0.05f);
    EXPECT_NEAR(animation->GetFloat("Speed"), 10, 1e-3f);
}

// A plain set ends the spring: damping again starts from rest, not from the old spring's speed.
TEST_F(AnimationParameterTest, PlainSetStopsTheSpring) {
    // Five steps towards 10 leave the spring moving upwards. If that speed outlived the plain set,
    // the damped call below would carry the value away from 0.
    for (int i = 0; i < 5; ++i) animation->SetFloat("Speed", 10, 0.2f, 0.05f);
    animation->SetFloat("Speed", 0);
    animation->SetFloat("Speed", 0, 0.2f, 0.05f);
    EXPECT_FLOAT_EQ(animation->GetFloat("Speed"), 0);
}

// With no damp time there is no spring to follow, so the value is 7 after one call whatever the
// time step.
TEST_F(AnimationParameterTest, ZeroDampTimeSetsAtOnce) {
    animation->SetFloat("Speed", 7, 0, 0.05f);
    EXPECT_FLOAT_EQ(animation->GetFloat("Speed"), 7);
}

// One wrong use of a parameter and the warning it must give. The use is a plain function pointer,
// so the lambdas in the table cannot capture and are handed the controller. The warning leaves out
// the prefix with object and asset, which the test adds itself.
struct Misuse {
    const char* name;
    void (*use)(engine::AnimationController&);
    const char* warning;
};

// Each row misuses a different parameter, so the warning of one row can't be counted for another.
// Reads that fail must return 0 or false.
const Misuse kMisuses[] = {
    {"unknown float", [](engine::AnimationController& a) { a.SetFloat("Sped", 1); }, "no parameter \"Sped\""},
    {"unknown read", [](engine::AnimationController& a) { EXPECT_EQ(a.GetInteger("Gear"), 0); },
     "no parameter \"Gear\""},
    {"bool as float", [](engine::AnimationController& a) { a.SetFloat("Grounded", 1); },
     "the parameter \"Grounded\" is of type Bool, not Float"},
    {"float as bool", [](engine::AnimationController& a) { a.SetBool("Speed", true); },
     "the parameter \"Speed\" is of type Float, not Bool"},
    {"trigger as bool", [](engine::AnimationController& a) { EXPECT_FALSE(a.GetBool("Jump")); },
     "the parameter \"Jump\" is of type Trigger, not Bool"},
    {"int as trigger", [](engine::AnimationController& a) { a.SetTrigger("Mode"); },
     "the parameter \"Mode\" is of type Int, not Trigger"},
};

// Every misuse is repeated over three frames, so a warning given once per frame would be counted
// three times. Checking the values after all rows shows that no refused set got through.
TEST_F(AnimationParameterTest, MisuseWarnsOnceNamingObjectControllerAndParameterAndChangesNothing) {
    for (const Misuse& m : kMisuses) {
        SCOPED_TRACE(m.name);
        for (int i = 0; i < 3; ++i) {
            m.use(*animation);
            Frame(0.1);
        }
        EXPECT_EQ(Warnings(m.warning), 1u);
        // Warnings also counts a message that merely contains the text, so the check above passes
        // without the prefix and this one pins the whole beginning.
        EXPECT_EQ(Warnings(std::string("AnimationController on Hero (anim/params): ") + m.warning), 1u);
    }
    EXPECT_FLOAT_EQ(animation->GetFloat("Speed"), 0.5f);
    EXPECT_EQ(animation->GetInteger("Mode"), 3);
    EXPECT_TRUE(animation->GetBool("Grounded"));
}

// Without an asset there is nowhere to keep a value: the sets are dropped, and the read gives
// false although the default in the former asset was true.
TEST_F(AnimationParameterTest, WithoutAnAssetParametersWarnOnce) {
    animation->controller = nullptr;
    for (int i = 0; i < 3; ++i) animation->SetBool("Grounded", true);
    EXPECT_EQ(Warnings("AnimationController on Hero (no controller asset): no controller asset to hold the "
                       "parameter \"Grounded\""),
              1u);
    EXPECT_FALSE(animation->GetBool("Grounded"));
}

}  // namespace
}  // namespace test
