/*
 * Drives a world frame by frame through a probe object and named phase callbacks, and checks what
 * ran and in which order. Callbacks, a routine and service destructors append names to one list,
 * which a test compares whole, clearing it first when earlier frames should not count. Two tests
 * build a second world inside the fixture's to see how services are kept apart and ended. The rest
 * check frame counts, log times and that the frame-order comment in the engine source agrees with
 * its table.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "tests/engine/core/Probe.h"

namespace {

using engine::FramePhase;
using test::Probe;
using Calls = std::vector<std::string>;

// The wait comes before the push, so starting the routine logs nothing until a later frame resumes
// it. The loop has no exit, and the coroutine keeps only the pointer, so the list must outlive the
// routine.
engine::Routine EveryFrame(Calls* calls) {
    for (;;) {
        co_await engine::NextFrame();
        calls->push_back("routine");
    }
}

class WorldTest : public test::ProbeTest {
  protected:
    // The callback keeps the name as a bare pointer, so pass a string literal or something else
    // that outlives the world's frames.
    void Note(FramePhase phase, const char* name, int order = 0) {
        world.AddPhase(phase, order, [this, name] { calls.push_back(name); });
    }
    Calls calls;
};

TEST_F(WorldTest, OneFrameRunsItsStepsInTheDocumentedOrder) {
    Probe* probe = MakeProbe("A");
    for (const char* callback : {"Start", "FixedUpdate", "Update", "LateUpdate", "OnDestroy", "Ping"})
        probe->on[callback] = [this, callback](Probe&) { calls.push_back(callback); };
    // The phases are registered in the reverse of the order they run in, so the expected list
    // cannot come from registration order.
    Note(FramePhase::EndOfFrame, "end of frame");
    Note(FramePhase::Render, "render");
    Note(FramePhase::AfterLateUpdate, "after late update");
    Note(FramePhase::Animation, "animation");
    Note(FramePhase::PhysicsStep, "simulate");
    Note(FramePhase::Input, "input");
    // This frame gets Start out of the way. Start still logs, so a second call to it in the
    // measured frame would break the comparison.
    world.Frame();
    probe->StartRoutine(EveryFrame(&calls));
    // A delay of 0 does not call Ping on the spot: it runs in the next frame, after the routine.
    probe->Invoke("Ping", 0);
    // Destruction is deferred: the object still gets its updates in the next frame, and OnDestroy
    // comes after render.
    engine::Object::Destroy(probe->gameObject());
    calls.clear();
    // FixedUpdate is expected once, so exactly one physics step has to fall in this frame.
    world.Frame();
    EXPECT_EQ(calls, (Calls{"input", "FixedUpdate", "simulate", "Update", "routine", "Ping", "animation",
                            "LateUpdate", "after late update", "render", "OnDestroy", "end of frame"}));
}

TEST_F(WorldTest, LowerOrderRunsFirstWithinAPhase) {
    // Orders are added as 20, -5, 0, 0. Sorting gives -5, 0, 0, 20, and the two equal ones keep
    // the order they were added in.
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
        // The exchange returns the old flag, so only the first call adds work. Order 5 lies
        // between the adder's 0 and the last one's 10, so picking it up in the same frame would
        // show in the list.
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
    // 0.01 s is less than one frame of 1/60 s and still costs a whole frame, so the count is
    // rounded up: 60 becomes 61.
    world.RunSeconds(0.01);
    EXPECT_EQ(world.GetClock().frameCount, 61u);
}

TEST_F(WorldTest, ServicesAreMadeOnceAndEndInReverseOrder) {
    struct Order : engine::WorldService {
        Calls* calls;
        const char* name;
        // The destructor writes through both pointers, so a test has to set them before the world
        // ends.
        ~Order() override { calls->push_back(name); }
    };
    // Services are found by type, so two empty subclasses give two separate services with the same
    // behaviour.
    struct First : Order {};
    struct Second : Order {};
    {
        // This world becomes the current one while it lives. The inner block ends it before the
        // checks that follow, which need the destructors to have run.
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

// Services sit in slots numbered per type for every world: each world still has its own, and one that is
// ending is out of reach while those made before it are not.
TEST_F(WorldTest, EachWorldHasItsOwnServicesAndAnEndingOneIsOutOfReach) {
    struct Earlier : engine::WorldService {};
    struct Later : engine::WorldService {
        engine::World* world = nullptr;
        bool* done = nullptr;
        // Runs while the inner world is being torn down. The flag starts false, so the test also
        // fails if this destructor is not reached.
        ~Later() override { *done = world->FindService<Earlier>() && !world->FindService<Later>(); }
    };
    Earlier& outer = world.Service<Earlier>();
    bool done = false;
    {
        engine::World inner;
        // Finding does not create: the lookup gives null although the outer world has this
        // service, and only the Service call below makes one.
        EXPECT_EQ(inner.FindService<Earlier>(), nullptr);
        EXPECT_NE(&inner.Service<Earlier>(), &outer);
        Later& later = inner.Service<Later>();
        later.world = &inner;
        later.done = &done;
    }
    EXPECT_TRUE(done) << "the later service saw the earlier one and not itself as it ended";
    EXPECT_EQ(world.FindService<Later>(), nullptr);
    EXPECT_EQ(&world.Service<Earlier>(), &outer);
}

}  // namespace

// The frame-order comment in World.cpp lists every row of kFrameWork as "name (order)" within the
// numbered step of its phase, and lists nothing the table lacks.
TEST(FrameWorkTable, TheFrameOrderCommentListsEveryRow) {
    // The source is read at run time. If it cannot be opened the text is empty, both searches fail
    // and the assertion below stops the test.
    std::ifstream file(FW_SOURCE_DIR "/engine/core/World.cpp");
    const std::string source((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const size_t end = source.find("void World::Frame(double realDelta)");
    // Searching backwards from the function picks the nearest such comment above it.
    const size_t begin = source.rfind("// One frame, in this order", end);
    ASSERT_NE(begin, std::string::npos);
    // The comment's numbered steps, each as one line of text.
    std::map<int, std::string> steps;
    // Lines before the first numbered one collect under step 0.
    int step = 0;
    std::istringstream lines(source.substr(begin, end - begin));
    for (std::string line; std::getline(lines, line);) {
        // Strips the slashes and indentation. On a line with nothing else the search gives npos,
        // which min turns into the line's length, so substr returns an empty string instead of
        // throwing.
        std::string text = line.substr(std::min(line.size(), line.find_first_not_of("/ ")));
        if (text.size() > 1 && std::isdigit(static_cast<unsigned char>(text[0])) && text[1] == '.')
            step = text[0] - '0';
        // Lines without a number continue the current step, joined by a space so that an entry
        // wrapped over two lines still matches.
        steps[step] += " " + text;
    }
    // Two phases share step 5, and no phase maps to steps 3 and 4. A phase missing here makes at()
    // throw, so a new one must be added.
    const std::map<engine::FramePhase, int> stepOf = {
        {FramePhase::Input, 1},           {FramePhase::PhysicsStep, 2}, {FramePhase::Animation, 5},
        {FramePhase::AfterLateUpdate, 5}, {FramePhase::Render, 6},      {FramePhase::EndOfFrame, 7}};
    size_t listed = 0;
    for (const engine::FrameWorkSlot& slot : engine::kFrameWork) {
        const std::string entry = std::string(slot.name) + " (" + std::to_string(slot.order);
        EXPECT_NE(steps[stepOf.at(slot.phase)].find(entry), std::string::npos)
            << "step " << stepOf.at(slot.phase) << " lacks \"" << entry << ")\"";
    }
    // Counts each " (" followed by a digit or a minus sign, which leaves out ordinary remarks in
    // parentheses. If the text ends there, index at + 2 reads the string's terminator, which is
    // allowed.
    for (const auto& [number, text] : steps)
        for (size_t at = text.find(" ("); at != std::string::npos; at = text.find(" (", at + 1))
            if (std::isdigit(static_cast<unsigned char>(text[at + 2])) || text[at + 2] == '-') ++listed;
    EXPECT_EQ(listed, std::size(engine::kFrameWork)) << "the comment lists orders the table lacks";
}

// Input before the physics steps, the steps themselves and the frame's updates all log; at 60 frames a
// second against steps of 0.02 s the step times fall between frame times, and the log never goes back.
TEST_F(WorldTest, LogTimesNeverGoBackAndPhysicsStepLinesCarryTheStepsTime) {
    Probe* probe = MakeProbe("A");
    probe->on["FixedUpdate"] = [](Probe&) { engine::Log::Info("step"); };
    probe->on["Update"] = [](Probe&) { engine::Log::Info("update"); };
    world.AddPhase(FramePhase::Input, 0, [] { engine::Log::Info("input"); });
    // 30 frames at 60 a second are 0.5 s, which holds 0.5 / 0.02 = 25 steps.
    world.RunFrames(30);
    double last = 0;
    int steps = 0;
    for (const engine::LogLine& line : tw.Log().lines) {
        EXPECT_GE(line.time, last - 1e-9) << line.text;
        last = line.time;
        // Other lines count for the order check above but not for the step times.
        if (line.text != "step") continue;
        ++steps;
        // Step n is logged at 0.02 n: the first at 0.02, the last at 0.5.
        EXPECT_NEAR(line.time, 0.02 * steps, 1e-6) << "the step's own time";
    }
    EXPECT_EQ(steps, 25);
}
