/*
 * Feeds the world frames of known length and compares the clock with sums done by hand. Time moves
 * on just through Frame and RunFrames, so a time scale has to be set before the frames it should
 * affect. Physics steps are counted on the world's clock.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/engine/core/Probe.h"

namespace {

using engine::Time;
using test::Probe;

class TimeTest : public test::ProbeTest {
  protected:
    uint64_t Steps() { return world.GetClock().physicsStepCount; }
};

TEST_F(TimeTest, PhysicsStepsFollowTheAccumulatedGameTime) {
    std::vector<uint64_t> perFrame;
    for (int i = 0; i < 12; ++i) {
        const uint64_t before = Steps();
        world.Frame();
        perFrame.push_back(Steps() - before);
    }
    // 1/60 s frames against 0.02 s steps: five steps in every six frames.
    EXPECT_EQ(perFrame, (std::vector<uint64_t>{0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1}));
    // Makes 60 frames in total: one second, or 50 steps of 0.02 s.
    world.RunFrames(48);
    EXPECT_EQ(Steps(), 50u);
}

TEST_F(TimeTest, LongFramesStepSeveralTimesAndAreCut) {
    world.Frame(0.1);
    EXPECT_EQ(Steps(), 5u);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.1f);
    world.Frame(2.0);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 2.0f);
    // The 2 s frame is cut for game time to the clock's maximum, 1/3 s, while unscaled and real
    // time keep its full length.
    EXPECT_FLOAT_EQ(Time::DeltaTime(), world.GetClock().maximumDeltaTime);
    EXPECT_NEAR(Time::GameTime(), 0.1 + 1.0 / 3.0, 1e-6);
    EXPECT_NEAR(Time::RealTimeSinceStartup(), 2.1, 1e-9);
}

TEST_F(TimeTest, NoStepsAtTimeScaleZero) {
    Time::SetTimeScale(0);
    world.RunFrames(120);
    EXPECT_EQ(Steps(), 0u);
    EXPECT_EQ(Time::GameTime(), 0.0);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0);
    EXPECT_NEAR(Time::RealTimeSinceStartup(), 2.0, 1e-9);
    EXPECT_EQ(Time::FrameCount(), 120u);
    Time::SetTimeScale(-3);
    EXPECT_EQ(Time::TimeScale(), 0) << "a negative scale is treated as a stop";
}

TEST_F(TimeTest, DeltaTimeReadsTheFixedStepInsidePhysicsStepCallbacks) {
    Time::SetTimeScale(0.5f);
    Probe* probe = MakeProbe("A");
    std::vector<float> fixed;
    std::vector<float> frame;
    std::vector<bool> inStep;
    probe->on["FixedUpdate"] = [&](Probe&) {
        fixed.push_back(Time::DeltaTime());
        inStep.push_back(Time::InPhysicsStep());
    };
    probe->on["Update"] = [&](Probe&) {
        frame.push_back(Time::DeltaTime());
        inStep.push_back(Time::InPhysicsStep());
    };
    // At half speed 12 frames make 0.1 s of game time, enough for five steps.
    world.RunFrames(12);
    ASSERT_EQ(fixed.size(), 5u);
    for (float d : fixed) EXPECT_FLOAT_EQ(d, 0.02f);
    for (float d : frame) EXPECT_FLOAT_EQ(d, 0.5f / 60);
    // Both callbacks write to inStep, so exactly five true values mean that no Update saw itself
    // inside a step.
    EXPECT_EQ(std::count(inStep.begin(), inStep.end(), true), 5);
}

}  // namespace
