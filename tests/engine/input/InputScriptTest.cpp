/*
 * Plays small YAML input scripts in a live world and checks in which frame the game sees each key,
 * button, axis and touch. Load writes the text to a file and hands it to the InputScript service;
 * running frames then plays the steps in order, while a probe's Update notes what it reads from
 * Input in a list the tests compare. Frames last 1/60 s, so 0.05 s is frame 3. Mistakes in a
 * script's form are returned by Load; bad arguments and steps that never ran turn up in Problems
 * afterwards.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Prefs.h"
#include "tests/engine/core/Probe.h"

namespace {

using engine::Input;
using engine::InputScript;
using engine::Time;
using test::Probe;

// Records, every frame, what the game's Update sees of the input.
class InputScriptTest : public test::ProbeTest {
  protected:
    InputScriptTest() : probe(MakeProbe("Reader")) {
        // Frames in which nothing is seen add no entry, so an expected list also says that the
        // frames missing from it were quiet. The order of the checks fixes the order of the words
        // in an entry.
        probe->on["Update"] = [this](Probe&) {
            std::string seen;
            if (Input::GetKeyDown("Escape")) seen += " key down";
            if (Input::GetKey("Escape")) seen += " key held";
            if (Input::GetKeyUp("Escape")) seen += " key up";
            if (Input::GetButtonDown("Jump")) seen += " jump down";
            if (Input::GetButton("Jump")) seen += " jump held";
            if (Input::GetButtonUp("Jump")) seen += " jump up";
            if (Input::GetAxis("Vertical") != 0)
                seen += " vertical " + fmt::format("{}", Input::GetAxis("Vertical"));
            for (int i = 0; i < Input::TouchCount(); ++i) {
                // The phase is printed as its number: in the expected texts 0 is a touch
                // beginning, 1 moving and 3 ending.
                const engine::Touch t = Input::GetTouch(i);
                seen += fmt::format(" touch {} at {},{} moved {},{}", static_cast<int>(t.phase), t.position.x,
                                    t.position.y, t.deltaPosition.x, t.deltaPosition.y);
            }
            if (!seen.empty()) frames.push_back(std::to_string(Time::FrameCount()) + ":" + seen);
        };
    }
    std::vector<std::string> Load(const std::string& yaml) {
        script = tw.DataDir() + "/script.yaml";
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before Load reads it.
        std::ofstream(script) << yaml;
        return world.Service<InputScript>().Load(script);
    }
    Probe* probe;
    std::vector<std::string> frames;
    std::string script;
};

// Frame 3 is the first to reach 0.05 s (3 / 60). A plain key step presses for that one frame and
// releases in the next, where the key is up and no longer held.
TEST_F(InputScriptTest, KeyIsDownOneFrameThenUp) {
    ASSERT_TRUE(Load("- at: 0.05\n  key: {name: Escape}\n").empty());
    world.RunFrames(6);
    EXPECT_EQ(frames, (std::vector<std::string>{"3: key down key held", "4: key up"}));
    EXPECT_TRUE(world.Service<InputScript>().Finished());
    EXPECT_TRUE(world.Service<InputScript>().Problems().empty());
}

TEST_F(InputScriptTest, ButtonIsPressedForOneFrame) {
    ASSERT_TRUE(Load("- button: {name: Jump}\n- at: 0.05\n  button: {name: Jump}\n").empty());
    world.RunFrames(5);
    EXPECT_EQ(frames, (std::vector<std::string>{"1: jump down jump held", "2: jump up",
                                                "3: jump down jump held", "4: jump up"}));
}

TEST_F(InputScriptTest, AButtonHeldStaysDownUntilAStepLetsItGo) {
    // The word maybe passes Load and fails only when its step runs, so it is looked for in
    // Problems and not in the returned errors.
    ASSERT_TRUE(Load("- button: {name: Jump, held: true}\n- at: 0.05\n  button: {name: Jump, held: false}\n"
                     "- button: {name: Jump, held: maybe}\n")
                    .empty());
    world.RunFrames(5);
    EXPECT_EQ(frames, (std::vector<std::string>{"1: jump down jump held", "2: jump held", "3: jump up"}));
    const auto problems = world.Service<InputScript>().Problems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("button held: must be true or false"), std::string::npos) << problems[0];
}

TEST_F(InputScriptTest, AxisIsHeldUntilChanged) {
    // A time between frames waits for the next one: 0.02 s lies between frame 1 (0.017) and frame
    // 2 (0.033), and 0.07 s just after frame 4 (0.067). The zero therefore comes in frame 5, and a
    // zero axis leaves no entry.
    ASSERT_TRUE(Load("- at: 0.02\n  axis: {name: Vertical, value: 1}\n- at: 0.05\n  axis: {name: Vertical, "
                     "value: -0.5}\n"
                     "- at: 0.07\n  axis: {name: Vertical, value: 0}\n")
                    .empty());
    world.RunFrames(8);
    EXPECT_EQ(frames, (std::vector<std::string>{"2: vertical 1", "3: vertical -0.5", "4: vertical -0.5"}));
}

// "after" counts from when the step before ran, however long that one waited.
TEST_F(InputScriptTest, AfterWaitsFromThePreviousStep) {
    // The key runs at 0.05 s, so the button is due at 0.05 + 0.05 = 0.1 s, which is frame 6;
    // counted from the script's start it would be due in frame 3 already.
    ASSERT_TRUE(Load("- at: 0.05\n  key: {name: Escape}\n- after: 0.05\n  button: {name: Jump}\n").empty());
    world.RunFrames(8);
    EXPECT_EQ(frames, (std::vector<std::string>{"3: key down key held", "4: key up", "6: jump down jump held",
                                                "7: jump up"}));
}

TEST_F(InputScriptTest, TouchBeginsMovesAndEnds) {
    // 60 units in 0.05 s, or three frames, is 20 a frame. The last 20 arrive together with the
    // ending phase in frame 4.
    ASSERT_TRUE(Load("- touch: {from: [100, 200], to: [100, 260], seconds: 0.05}\n").empty());
    world.RunFrames(6);
    EXPECT_EQ(frames, (std::vector<std::string>{
                          "1: touch 0 at 100,200 moved 0,0", "2: touch 1 at 100,220 moved 0,20",
                          "3: touch 1 at 100,240 moved 0,20", "4: touch 3 at 100,260 moved 0,20"}));
}

// The end of one touch is seen before the next touch begins, so back-to-back drags each end.
TEST_F(InputScriptTest, BackToBackTouchesEachEnd) {
    // 0.01 s is shorter than a frame, yet each touch still gets one frame to begin and another to
    // end. Without a "to" point it stays where it began.
    ASSERT_TRUE(
        Load("- touch: {from: [10, 20], seconds: 0.01}\n- touch: {from: [30, 40], seconds: 0.01}\n").empty());
    world.RunFrames(6);
    EXPECT_EQ(frames,
              (std::vector<std::string>{"1: touch 0 at 10,20 moved 0,0", "2: touch 3 at 10,20 moved 0,0",
                                        "3: touch 0 at 30,40 moved 0,0", "4: touch 3 at 30,40 moved 0,0"}));
}

// A toy car: turns at 90°/s at full Horizontal and rolls 5 m/s along its heading.
TEST_F(InputScriptTest, SteerTurnsAnObjectOntoAPointAndStopsSteeringThere) {
    Probe* car = MakeProbe("Car");
    car->on["Update"] = [](Probe& p) {
        engine::Transform* t = p.transform();
        t->SetEulerAngles(t->EulerAngles() + engine::Vector3{0, Input::GetAxis("Horizontal") * 90 * Time::DeltaTime(), 0});
        t->SetPosition(t->Position() + t->Forward() * (5 * Time::DeltaTime()));
    };
    // Behind and to the left of the car: it has to turn round.
    ASSERT_TRUE(Load("- steer: {object: Car, to: [-6, -4], within: 1}\n- key: {name: Escape}\n").empty());
    // Keeps the lowest Horizontal value seen, the hardest left turn, because the axis is back at 0
    // by the time the loop ends.
    float lock = 0;
    probe->on["LateUpdate"] = [&lock](Probe&) { lock = std::min(lock, Input::GetAxis("Horizontal")); };
    // The limit of 600 frames, 10 s, ends the test even if the car keeps circling.
    for (int i = 0; i < 600 && !world.Service<InputScript>().Finished(); ++i) world.RunFrames(1);
    const engine::Vector3 at = car->transform()->Position();
    // The script steers to within 1 m; the extra 0.2 m leaves room for movement after that, at 5 /
    // 60 = 0.083 m a frame.
    const bool reached = (at.x + 6) * (at.x + 6) + (at.z + 4) * (at.z + 4) <= 1.2f * 1.2f;
    EXPECT_TRUE(reached) << at.x << ", " << at.z;
    EXPECT_EQ(lock, -1) << "a point far off the heading is full lock to the left";
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    EXPECT_TRUE(world.Service<InputScript>().Problems().empty());
}

TEST_F(InputScriptTest, SteerThatNeverArrivesIsReportedAndAMissingObjectFails) {
    MakeProbe("Post");  // never moves
    // The first two steps fail as they run and let the next one start. The third is valid but
    // waits on an object that stands still, so it is reported as unfinished when the frames are
    // over.
    ASSERT_TRUE(Load("- steer: {object: Nobody, to: [0, 5]}\n- steer: {object: Post}\n"
                     "- steer: {object: Post, to: [0, 5]}\n")
                    .empty());
    world.RunFrames(5);
    const auto problems = world.Service<InputScript>().Problems();
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[0].find("no active object \"Nobody\""), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("steer to: must be [x, z]"), std::string::npos) << problems[1];
    EXPECT_NE(problems[2].find(script + ":3"), std::string::npos) << problems[2];
    EXPECT_NE(problems[2].find("did not finish"), std::string::npos) << problems[2];
}

TEST_F(InputScriptTest, AtAndWhenCombined) {
    // The first line is logged in frame 10, long before the step's 1.0 s (frame 60), so a match
    // has to be remembered. The second is logged in frame 90's LateUpdate, after that frame's
    // input, so the button comes in frame 91 although 1.2 s had passed at frame 72.
    probe->on["LateUpdate"] = [](Probe&) {
        if (Time::FrameCount() == 10) engine::Log::Info("Door open");
        if (Time::FrameCount() == 90) engine::Log::Info("Door open again");
    };
    ASSERT_TRUE(Load(R"(- at: 1.0
  when: {log: "Door open"}
  key: {name: Escape}
- at: 1.2
  when: {log: "again"}
  button: {name: Jump}
)")
                    .empty());
    world.RunFrames(100);
    EXPECT_EQ(frames, (std::vector<std::string>{"60: key down key held", "61: key up",
                                                "91: jump down jump held", "92: jump up"}))
        << "the first step waits for its time, the second for its log line";
}

TEST_F(InputScriptTest, StepThatNeverHappensIsReportedByItsLine) {
    // The second step waits for a line that is not logged and holds back the third. Each is
    // reported by the line its step starts on, 2 and 4, not by the line of its action.
    ASSERT_TRUE(
        Load("- key: {name: Escape}\n- when: {log: \"Never written\"}\n  key: {name: Escape}\n- at: 50\n  "
             "button: {name: Jump}\n")
            .empty());
    world.RunFrames(10);
    const auto problems = world.Service<InputScript>().Problems();
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find(script + ":2"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("never happened"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("Never written"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find(script + ":4"), std::string::npos) << problems[1];
    EXPECT_FALSE(world.Service<InputScript>().Finished());
}

TEST_F(InputScriptTest, StepWithBadArgumentsFailsNamingItsLine) {
    // The axis lacks its value and the key is a plain word instead of a map; Load accepts both.
    // They fail without using up a frame, since the button is still pressed in frame 1.
    ASSERT_TRUE(Load("- axis: {name: Vertical}\n- key: Escape\n- button: {name: Jump}\n").empty());
    world.RunFrames(3);
    const auto problems = world.Service<InputScript>().Problems();
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find(script + ":1"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find(script + ":2"), std::string::npos) << problems[1];
    EXPECT_EQ(frames, (std::vector<std::string>{"1: jump down jump held", "2: jump up"}))
        << "later steps still run";
    EXPECT_EQ(tw.Log().Count("failed"), 2u);
}

// Seed and pref steps do what --seed and --pref do, at the step's moment; bad ones fail.
TEST_F(InputScriptTest, SeedAndPrefStepsActAsTheRunFlags) {
    engine::Random fresh(42);
    const uint32_t first = fresh.Next();
    ASSERT_TRUE(Load("- at: 0.05\n  seed: 42\n- pref: {key: Activity, value: 9}\n- seed: -1\n- pref: {key: "
                     "Activity}\n")
                    .empty());
    engine::Random::Shared().Next();
    world.RunFrames(5);
    // The match also shows that the later step with seed -1 failed without disturbing the sequence
    // started by 42.
    EXPECT_EQ(engine::Random::Shared().Next(), first);
    EXPECT_EQ(engine::Prefs::GetInt("Activity"), 9);
    const auto problems = world.Service<InputScript>().Problems();
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("seed needs a whole number from 0"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("pref needs {key: name, value: whole number}"), std::string::npos)
        << problems[1];
}

struct BadScript {
    const char* name;
    const char* yaml;
    std::vector<std::pair<int, std::string>> errors;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base next to the fixture's.
class BadInputScriptTest : public InputScriptTest, public ::testing::WithParamInterface<BadScript> {};

TEST_P(BadInputScriptTest, IsRejectedAtLoadWithEveryErrorAndItsLine) {
    const auto errors = Load(GetParam().yaml);
    std::string all;
    for (const auto& e : errors) all += "\n  " + e;
    ASSERT_EQ(errors.size(), GetParam().errors.size()) << all;
    for (size_t i = 0; i < errors.size(); ++i) {
        const auto& [line, text] = GetParam().errors[i];
        const std::string at = line > 0 ? script + ":" + std::to_string(line) + ": " : script + ":";
        EXPECT_NE(errors[i].find(at), std::string::npos) << errors[i];
        EXPECT_NE(errors[i].find(text), std::string::npos) << errors[i];
    }
    world.RunFrames(3);
    EXPECT_TRUE(frames.empty()) << "a rejected script drives nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, BadInputScriptTest,
    ::testing::Values(
        BadScript{"UnknownStep", "- at: 1\n  jump: {name: Up}\n", {{2, "unknown step \"jump\""}}},
        BadScript{"TwoActions", "- key: {name: A}\n  button: {name: B}\n", {{2, "a step does one thing"}}},
        BadScript{"NotAList", "at: 1\nkey: {name: A}\n", {{1, "an input script is a list of steps"}}},
        BadScript{"StepNotAMap", "- key\n", {{1, "a step is a map"}}},
        BadScript{"BadTime", "- at: soon\n  key: {name: A}\n", {{1, "expected a number"}}},
        BadScript{"BadWhen", "- when: Door open\n  key: {name: A}\n", {{1, "when needs {log: \"text\"}"}}},
        BadScript{
            "EveryErrorOfTheFile",
            "- at: 1\n  jump: {}\n- at: 2\n- key: {name: A}\n  teleport: 3\n",
            {{2, "unknown step \"jump\""}, {3, "the step does nothing"}, {5, "unknown step \"teleport\""}}},
        BadScript{"Malformed", "- at: [1\n", {{0, "malformed YAML"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputScriptTest, MissingScriptIsAnError) {
    const auto errors = world.Service<InputScript>().Load(tw.DataDir() + "/nope.yaml");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("nope.yaml"), std::string::npos);
}

// A source feeds input during the frame's input step, as the window does.
TEST_F(InputScriptTest, FedInputLastsForTheFrameItHappenedIn) {
    Input& input = Input::Get();
    // The callback runs in each frame's input phase, ahead of Update, and sets a value only in
    // frames where it changes. The held state has to last through frame 3 on its own, while the
    // down state is gone by then.
    world.AddPhase(engine::FramePhase::Input, 10, [&input] {
        const uint64_t frame = Time::FrameCount();
        if (frame == 2) input.SetKey("Escape", true);
        if (frame == 2) input.SetButton("Jump", true);
        if (frame == 4) input.SetKey("Escape", false);
        if (frame == 5) input.SetButton("Jump", false);
    });
    world.RunFrames(6);
    EXPECT_EQ(frames,
              (std::vector<std::string>{"2: key down key held jump down jump held", "3: key held jump held",
                                        "4: key up jump held", "5: jump up"}));
}

}  // namespace
