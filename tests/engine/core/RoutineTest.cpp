/*
 * Runs coroutines on a component and checks the exact frame in which each part of them executes.
 * The small routines below append a label with the current frame to a Trace owned by the test.
 * StartRoutine runs a body up to its first wait, and later calls to Frame or RunFrames let the
 * world resume it. The routines hold plain pointers to the trace and to flags, so those have to
 * outlive them. Unless a test passes its own length, a frame lasts 1/60 s.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/engine/core/Probe.h"

namespace {

using engine::NextFrame;
using engine::NextPhysicsStep;
using engine::Routine;
using engine::Time;
using engine::WaitRealSeconds;
using engine::WaitSeconds;
using engine::WaitUntil;
using test::Probe;
using Trace = std::vector<std::string>;

// Labels an entry with the frame it was written in: "end" during frame 60 becomes "end@60", and
// anything before the first frame gets "@0".
std::string At(const char* what) {
    return std::string(what) + "@" + std::to_string(Time::FrameCount());
}

Routine Wait(Trace* trace, double seconds) {
    trace->push_back(At("begin"));
    co_await WaitSeconds(seconds);
    trace->push_back(At("end"));
}

// Writes nothing before the wait, so its single entry marks the moment of resuming.
Routine WaitReal(Trace* trace, double seconds) {
    co_await WaitRealSeconds(seconds);
    trace->push_back(At("real"));
}

Routine Frames(Trace* trace, int count) {
    for (int i = 0; i < count; ++i) {
        co_await NextFrame();
        trace->push_back(At("frame"));
    }
}

Routine Immediate(Trace* trace) {
    trace->push_back(At("immediate"));
    co_return;
}

// Takes the flag by pointer so that a test can flip it between frames while the routine is
// waiting.
Routine Until(Trace* trace, const bool* flag) {
    co_await WaitUntil([flag] { return *flag; });
    trace->push_back(At("until"));
}

// Records where it was resumed, so a resume outside a physics step shows up as a different label
// and not just as a wrong frame.
Routine Steps(Trace* trace, int count) {
    for (int i = 0; i < count; ++i) {
        co_await NextPhysicsStep();
        trace->push_back(At(Time::InPhysicsStep() ? "step" : "not in a step"));
    }
}

// Throws after a wait, so the exception arises while a frame resumes the routine and not inside
// StartRoutine.
Routine Throws(Trace* trace) {
    trace->push_back(At("before"));
    co_await NextFrame();
    throw std::runtime_error("boom");
}

// Takes the child by value and moves it into the await. The second wait shows that the parent goes
// on as an ordinary routine once the child has ended.
Routine Parent(Trace* trace, Routine child) {
    trace->push_back(At("parent"));
    co_await std::move(child);
    trace->push_back(At("parent after child"));
    co_await NextFrame();
    trace->push_back(At("parent done"));
}

Routine Catches(Trace* trace) {
    try {
        co_await Throws(trace);
    } catch (const std::exception& e) {
        trace->push_back(At(e.what()));
    }
}

class RoutineTest : public test::ProbeTest {
  protected:
    RoutineTest() : probe(MakeProbe("A")) {}
    size_t Running() { return world.Routines().Count(); }
    Probe* probe;
    Trace trace;
};

TEST_F(RoutineTest, BodyRunsAtOnceUpToItsFirstWait) {
    const engine::RoutineId id = probe->StartRoutine(Frames(&trace, 1));
    // Frames waits before it writes, so an empty trace is right even though the body has already
    // started.
    EXPECT_TRUE(trace.empty());
    EXPECT_NE(id, 0u);
    probe->StartRoutine(Wait(&trace, 1));
    EXPECT_EQ(trace, Trace{"begin@0"});
    const engine::RoutineId immediate = probe->StartRoutine(Immediate(&trace));
    EXPECT_FALSE(world.Routines().IsRunning(immediate)) << "a routine that never waits ends inside the call";
    EXPECT_EQ(trace.back(), "immediate@0");
    // The two routines still waiting are Frames and Wait; the immediate one has already left the
    // count.
    EXPECT_EQ(Running(), 2u);
}

struct TimedCase {
    double fps;
    double seconds;
    uint64_t frame;
};

class WaitSecondsTest : public test::ProbeTest, public ::testing::WithParamInterface<TimedCase> {};

// Started before frame 1: game time reaches n/fps at frame n.
TEST_P(WaitSecondsTest, ResumesOnTheFirstFrameTheTimeHasPassed) {
    const TimedCase c = GetParam();
    Trace trace;
    MakeProbe("A")->StartRoutine(Wait(&trace, c.seconds));
    // Runs one frame less than needed, where just "begin" may be present, then one more. For 0.5 s
    // at 60 fps that means nothing new in 29 frames and the end in frame 30.
    for (uint64_t i = 1; i < c.frame; ++i) world.Frame(1.0 / c.fps);
    EXPECT_EQ(trace.size(), 1u) << "resumed too early: " << trace.back();
    world.Frame(1.0 / c.fps);
    EXPECT_EQ(trace.back(), "end@" + std::to_string(c.frame));
}

// Frames are seconds times fps, as in 2.5 * 144 = 360. A wait of 0.01 s is shorter than one frame
// and a wait of 0 is no wait at all, yet both resume in frame 1. The 600-frame case would show
// rounding errors that add up to a frame.
INSTANTIATE_TEST_SUITE_P(Clocks, WaitSecondsTest,
                         ::testing::Values(TimedCase{60, 1.0, 60}, TimedCase{60, 0.5, 30},
                                           TimedCase{30, 1.0, 30}, TimedCase{50, 0.1, 5},
                                           TimedCase{60, 0.01, 1}, TimedCase{60, 0, 1},
                                           TimedCase{60, 10.0, 600}, TimedCase{144, 2.5, 360}));

TEST_F(RoutineTest, WaitStartedInAnUpdateCountsFromThatFrame) {
    // The wait begins in the middle of frame 10 and is measured from that frame's time, so one
    // second ends 60 frames later, in frame 70.
    probe->on["Update"] = [this](Probe& self) {
        if (Time::FrameCount() == 10) self.StartRoutine(Wait(&trace, 1.0));
    };
    world.RunFrames(69);
    EXPECT_EQ(trace, Trace{"begin@10"});
    world.Frame();
    EXPECT_EQ(trace.back(), "end@70");
}

TEST_F(RoutineTest, GameSecondsStretchWithTheTimeScaleAndStopAtZero) {
    // At half speed a frame adds 1/120 s of game time, so one second takes 120 frames.
    Time::SetTimeScale(0.5f);
    probe->StartRoutine(Wait(&trace, 1.0));
    world.RunFrames(119);
    EXPECT_EQ(trace.size(), 1u);
    world.Frame();
    EXPECT_EQ(trace.back(), "end@120");

    Time::SetTimeScale(0);
    trace.clear();
    probe->StartRoutine(Wait(&trace, 0.1));
    probe->StartRoutine(WaitReal(&trace, 1.0));
    world.RunFrames(300);
    // With game time frozen the real-time wait still ends 60 frames after frame 120, while the
    // game-time wait makes no progress.
    EXPECT_EQ(trace, (Trace{"begin@120", "real@180"}));
    Time::SetTimeScale(1);
    // The frozen wait still needs its full 0.1 s, which is 6 frames, counted from frame 420.
    world.RunFrames(6);
    EXPECT_EQ(trace.back(), "end@426");
}

TEST_F(RoutineTest, NextFrameAndWaitUntil) {
    bool flag = true;
    probe->StartRoutine(Frames(&trace, 3));
    probe->StartRoutine(Until(&trace, &flag));
    world.Frame();
    EXPECT_EQ(trace, (Trace{"frame@1", "until@1"}))
        << "a condition true at once still waits for the next frame";
    flag = false;
    trace.clear();
    probe->StartRoutine(Until(&trace, &flag));
    world.RunFrames(4);
    // These entries come from the Frames routine started earlier, which had two of its three waits
    // left.
    EXPECT_EQ(trace, (Trace{"frame@2", "frame@3"}));
    flag = true;
    world.Frame();
    EXPECT_EQ(trace.back(), "until@6");
}

TEST_F(RoutineTest, NextPhysicsStepResumesInsideEachStep) {
    probe->StartRoutine(Steps(&trace, 3));
    world.Frame();
    EXPECT_TRUE(trace.empty()) << "no physics step in the first frame at 60 fps";
    // A step is due for each 0.02 s of game time: one frame gives 0.0167 s and no step, two give
    // 0.033 s and one step, three give 0.05 s and two.
    world.RunFrames(2);
    EXPECT_EQ(trace, (Trace{"step@2", "step@3"}));
    // No game time means no steps, so the third wait stays pending.
    Time::SetTimeScale(0);
    world.RunFrames(10);
    EXPECT_EQ(trace.size(), 2u);
}

TEST_F(RoutineTest, AwaitingARoutineThatWaits) {
    probe->StartRoutine(Parent(&trace, Frames(&trace, 2)));
    EXPECT_EQ(trace, Trace{"parent@0"});
    world.RunFrames(3);
    // The parent continues in the frame in which its child ends, not one later; only its own
    // NextFrame moves it on to frame 3.
    EXPECT_EQ(trace, (Trace{"parent@0", "frame@1", "frame@2", "parent after child@2", "parent done@3"}));
    EXPECT_EQ(Running(), 0u);
}

TEST_F(RoutineTest, AwaitingARoutineThatFinishesAtOnce) {
    probe->StartRoutine(Parent(&trace, Immediate(&trace)));
    // Calling Immediate merely creates the routine. Its body runs once the parent awaits it, hence
    // "parent" first, although the child was made earlier.
    EXPECT_EQ(trace, (Trace{"parent@0", "immediate@0", "parent after child@0"}));
    world.Frame();
    EXPECT_EQ(trace.back(), "parent done@1");
}

TEST_F(RoutineTest, AnExceptionOfAnAwaitedRoutineReachesItsParent) {
    probe->StartRoutine(Catches(&trace));
    world.RunFrames(2);
    EXPECT_EQ(trace, (Trace{"before@0", "boom@1"}));
    // An exception caught by the awaiting routine counts as handled and leaves no log entry.
    EXPECT_FALSE(tw.Log().Contains("boom"));
}

TEST_F(RoutineTest, AnExceptionIsLoggedWithTheObjectsPath) {
    MakeProbe("Child", probe->gameObject())->StartRoutine(Throws(&trace));
    // This parent does not catch, so the child's exception passes through it and is logged once,
    // under the object that started the outer routine.
    probe->StartRoutine(Parent(&trace, Throws(&trace)));
    world.RunFrames(3);
    EXPECT_EQ(tw.Log().Count("A/Child: Test.Probe.routine: boom"), 1u);
    EXPECT_EQ(tw.Log().Count("A: Test.Probe.routine: boom"), 1u);
    EXPECT_EQ(Running(), 0u);
}

TEST_F(RoutineTest, StopOneOrAll) {
    const engine::RoutineId first = probe->StartRoutine(Frames(&trace, 5));
    probe->StartRoutine(WaitReal(&trace, 0.05));
    world.Frame();
    probe->StopRoutine(first);
    EXPECT_FALSE(world.Routines().IsRunning(first));
    world.RunFrames(5);
    // The stopped routine keeps the entry from frame 1, while the other one on the same component
    // still ends after 0.05 s, in frame 3.
    EXPECT_EQ(trace, (Trace{"frame@1", "real@3"}));
    probe->StartRoutine(Frames(&trace, 5));
    // Parent writes its first entry inside this call, so "parent@6" is the last one. Stopping it
    // has to stop the child it awaits as well.
    probe->StartRoutine(Parent(&trace, Frames(&trace, 5)));
    probe->StopAllRoutines();
    world.RunFrames(3);
    EXPECT_EQ(trace.back(), "parent@6");
    EXPECT_EQ(Running(), 0u);
}

TEST_F(RoutineTest, DisablingOrDeactivatingOrDestroyingStopsRoutines) {
    struct Case {
        const char* name;
        void (*end)(Probe*);
    };
    const Case cases[] = {
        {"disable", [](Probe* p) { p->SetEnabled(false); }},
        {"deactivate", [](Probe* p) { p->gameObject()->SetActive(false); }},
        {"deactivate parent", [](Probe* p) { p->transform()->Parent()->gameObject()->SetActive(false); }},
        {"destroy component", [](Probe* p) { engine::Object::DestroyImmediate(p); }},
        {"destroy object", [](Probe* p) { engine::Object::DestroyImmediate(p->gameObject()); }},
    };
    for (const Case& c : cases) {
        Probe* p = MakeProbe(c.name, probe->gameObject());
        Trace local;
        p->StartRoutine(Frames(&local, 10));
        world.Frame();
        // Built right after the frame, so it equals the one entry written so far; any later entry
        // means the routine outlived its ending.
        const Trace lastRun{At("frame")};
        // The destroying cases leave p dangling, so nothing below may use it.
        c.end(p);
        world.RunFrames(3);
        EXPECT_EQ(local, lastRun) << c.name;
        // Undoes the "deactivate parent" case; under an inactive parent the next probe could not
        // start its routine.
        probe->gameObject()->SetActive(true);
    }
    EXPECT_EQ(Running(), 0u);
}

enum class Ending { Stop, Disable, DestroyObject };

// Ends its own routine while its body is executing. The body cannot be cut off in mid-run, so it
// goes on to the next co_await and is not resumed from there; the last entry has to stay
// unwritten.
Routine StopsItself(Trace* trace, Probe* owner, Ending ending) {
    trace->push_back(At("running"));
    co_await NextFrame();
    switch (ending) {
        case Ending::Stop:
            owner->StopAllRoutines();
            break;
        case Ending::Disable:
            owner->SetEnabled(false);
            break;
        case Ending::DestroyObject:
            engine::Object::Destroy(owner->gameObject());
            break;
    }
    trace->push_back(At("goes on to its next wait"));
    co_await NextFrame();
    trace->push_back(At("resumed after being stopped"));
}

TEST_F(RoutineTest, StoppedFromInsideItself) {
    for (Ending ending : {Ending::Stop, Ending::Disable, Ending::DestroyObject}) {
        Probe* p = MakeProbe("Self", probe->gameObject());
        Trace local;
        p->StartRoutine(StopsItself(&local, p, ending));
        world.RunFrames(4);
        // Four frames have passed since the start, so the first entry lies 4 frames back and the
        // ending 3. The frame count runs on across the three passes, which rules out fixed
        // numbers.
        const std::string started = std::to_string(Time::FrameCount() - 4);
        const std::string stopped = std::to_string(Time::FrameCount() - 3);
        EXPECT_EQ(local, (Trace{"running@" + started, "goes on to its next wait@" + stopped}))
            << static_cast<int>(ending);
    }
    EXPECT_EQ(Running(), 0u);
}

TEST_F(RoutineTest, CannotStartOnADisabledComponent) {
    probe->SetEnabled(false);
    // The refused start returns id 0, and the body is not entered at all, or "begin" would be in
    // the trace.
    EXPECT_EQ(probe->StartRoutine(Wait(&trace, 1)), 0u);
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(tw.Log().Contains("A: a routine was not started"));
}

Routine StartsAnother(Trace* trace, Probe* owner) {
    co_await NextFrame();
    // The new routine is added while the world is resuming this one. Its NextFrame still means the
    // following frame, so it continues in frame 2 and not later in frame 1.
    owner->StartRoutine(Frames(trace, 1));
    trace->push_back(At("started"));
}

TEST_F(RoutineTest, StartingARoutineFromARoutine) {
    probe->StartRoutine(StartsAnother(&trace, probe));
    world.RunFrames(2);
    EXPECT_EQ(trace, (Trace{"started@1", "frame@2"}));
    EXPECT_EQ(Running(), 0u);
}

}  // namespace
