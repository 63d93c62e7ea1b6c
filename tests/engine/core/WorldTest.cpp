#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "tests/engine/core/Probe.h"

namespace {

using engine::FramePhase;
using test::Probe;
using Calls = std::vector<std::string>;

engine::Routine EveryFrame(Calls* calls) {
    for (;;) {
        co_await engine::NextFrame();
        calls->push_back("routine");
    }
}

class WorldTest : public test::ProbeTest {
  protected:
    void Note(FramePhase phase, const char* name, int order = 0) {
        world.AddPhase(phase, order, [this, name] { calls.push_back(name); });
    }
    Calls calls;
};

TEST_F(WorldTest, OneFrameRunsItsStepsInTheDocumentedOrder) {
    Probe* probe = MakeProbe("A");
    for (const char* callback : {"Start", "FixedUpdate", "Update", "LateUpdate", "OnDestroy", "Ping"})
        probe->on[callback] = [this, callback](Probe&) { calls.push_back(callback); };
    Note(FramePhase::EndOfFrame, "end of frame");
    Note(FramePhase::Render, "render");
    Note(FramePhase::AfterLateUpdate, "after late update");
    Note(FramePhase::Animation, "animation");
    Note(FramePhase::PhysicsStep, "simulate");
    Note(FramePhase::Input, "input");
    world.Frame();
    probe->StartRoutine(EveryFrame(&calls));
    probe->Invoke("Ping", 0);
    engine::Object::Destroy(probe->gameObject());
    calls.clear();
    world.Frame();
    EXPECT_EQ(calls, (Calls{"input", "FixedUpdate", "simulate", "Update", "routine", "Ping", "animation",
                            "LateUpdate", "after late update", "render", "OnDestroy", "end of frame"}));
}

TEST_F(WorldTest, LowerOrderRunsFirstWithinAPhase) {
    Note(FramePhase::Input, "late", 20);
    Note(FramePhase::Input, "early", -5);
    Note(FramePhase::Input, "middle", 0);
    Note(FramePhase::Input, "middle again", 0);
    world.Frame();
    EXPECT_EQ(calls, (Calls{"early", "middle", "middle again", "late"}));
}

TEST_F(WorldTest, WorkAddedDuringAPhaseRunsFromTheNextFrame) {
    bool added = false;
    world.AddPhase(FramePhase::Input, 0, [&] {
        calls.push_back("adder");
        if (!std::exchange(added, true)) Note(FramePhase::Input, "added", 5);
    });
    Note(FramePhase::Input, "last", 10);
    world.Frame();
    EXPECT_EQ(calls, (Calls{"adder", "last"}));
    calls.clear();
    world.Frame();
    EXPECT_EQ(calls, (Calls{"adder", "added", "last"}));
}

TEST_F(WorldTest, RunSecondsCoversTheRealTime) {
    world.RunSeconds(1.0);
    EXPECT_EQ(world.GetClock().frameCount, 60u);
    world.RunSeconds(0.01);
    EXPECT_EQ(world.GetClock().frameCount, 61u);
}

TEST_F(WorldTest, ServicesAreMadeOnceAndEndInReverseOrder) {
    struct Order : engine::WorldService {
        Calls* calls;
        const char* name;
        ~Order() override { calls->push_back(name); }
    };
    struct First : Order {};
    struct Second : Order {};
    {
        engine::World local;
        First& first = local.Service<First>();
        first.calls = &calls;
        first.name = "first";
        Second& second = local.Service<Second>();
        second.calls = &calls;
        second.name = "second";
        EXPECT_EQ(&local.Service<First>(), &first);
        EXPECT_EQ(local.FindService<Second>(), &second);
    }
    EXPECT_EQ(calls, (Calls{"second", "first"}));
    EXPECT_EQ(&engine::World::Current(), &world) << "the outer world is current again";
}

}  // namespace
