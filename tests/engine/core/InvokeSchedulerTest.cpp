/*
 * Checks calls scheduled by operation name: when they run, how they repeat, and what cancels or
 * refuses them. The fixture's probe notes the frame number whenever Ping runs, so an expected list
 * of frames checks the timing as well as the number of calls. A frame here is 1/60 s of game time
 * at scale 1, so a delay of 0.5 s falls due in frame 30.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/engine/core/Probe.h"

namespace {

using engine::Time;
using test::Probe;

class InvokeTest : public test::ProbeTest {
  protected:
    InvokeTest() : probe(MakeProbe("A")) {
        probe->on["Ping"] = [this](Probe&) { frames.push_back(Time::FrameCount()); };
    }
    Probe* probe;
    std::vector<uint64_t> frames;
};

TEST_F(InvokeTest, InvokeRunsOnceAfterTheDelay) {
    probe->Invoke("Ping", 0.5f);
    EXPECT_TRUE(probe->IsInvoking("Ping"));
    world.RunFrames(60);
    EXPECT_EQ(frames, std::vector<uint64_t>{30});
    EXPECT_FALSE(probe->IsInvoking("Ping"));
}

TEST_F(InvokeTest, RepeatingRunsEveryInterval) {
    // The first call comes after 0.1 s, in frame 6, and the next ones 0.25 s or 15 frames apart:
    // 21, then 36.
    probe->Invoke("Ping", 0.1f, 0.25f);
    world.RunFrames(40);
    EXPECT_EQ(frames, (std::vector<uint64_t>{6, 21, 36}));
    EXPECT_TRUE(probe->IsInvoking("Ping"));
    probe->CancelInvoke("Ping");
    EXPECT_FALSE(probe->IsInvoking("Ping"));
    world.RunFrames(40);
    EXPECT_EQ(frames.size(), 3u);
}

TEST_F(InvokeTest, CancelAllAndCancelFromInsideTheCall) {
    probe->Invoke("Ping", 0.1f);
    probe->Invoke("Ping", 0.2f);
    probe->CancelInvoke();
    EXPECT_FALSE(probe->IsInvoking("Ping"));
    // Takes the place of the fixture's action. Without the cancel inside it the call would come
    // back every 6 frames, in frame 7, 13 and so on.
    probe->on["Ping"] = [this](Probe& self) {
        frames.push_back(Time::FrameCount());
        self.CancelInvoke("Ping");
    };
    probe->Invoke("Ping", 0, 0.1f);
    world.RunFrames(30);
    EXPECT_EQ(frames, std::vector<uint64_t>{1});
}

TEST_F(InvokeTest, TheDelayIsGameTime) {
    Time::SetTimeScale(0);
    probe->Invoke("Ping", 0.1f);
    // Frames are counted even while game time stands still, so the whole delay is left after 30 of
    // them. At scale 2 a frame gives 2/60 s, and three make up the 0.1 s.
    world.RunFrames(30);
    EXPECT_TRUE(frames.empty());
    Time::SetTimeScale(2);
    world.RunFrames(3);
    EXPECT_EQ(frames, std::vector<uint64_t>{33});
}

TEST_F(InvokeTest, DestroyingTheComponentCancelsItsCalls) {
    probe->Invoke("Ping", 0.1f, 0.1f);
    engine::Object::DestroyImmediate(probe);
    world.RunFrames(30);
    EXPECT_TRUE(frames.empty());
}

TEST_F(InvokeTest, UnknownOrArgumentTakingOperationLogsAnError) {
    for (const char* name : {"NoSuchThing", "SetLabel", ""}) {
        probe->Invoke(name, 0.1f);
        EXPECT_FALSE(probe->IsInvoking(name)) << name;
        EXPECT_TRUE(
            tw.Log().Contains(fmt::format("A: cannot invoke \"{}\": Test.Probe has no such operation", name)))
            << name;
    }
}

TEST_F(InvokeTest, InheritedOperationRunsThroughItsBase) {
    probe->Invoke("SetEnabled", 0.1f);
    EXPECT_TRUE(tw.Log().Contains("cannot invoke \"SetEnabled\"")) << "SetEnabled takes an argument";
    // A delay of 0 still waits for the next frame, where the exception is logged and does not
    // reach the caller.
    probe->Invoke("Fail", 0.0f);
    world.Frame();
    EXPECT_TRUE(tw.Log().Contains("A: Test.Probe.Fail: probe failure"));
}

}  // namespace
