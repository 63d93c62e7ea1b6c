// Loading controller assets: structural faults reject the asset with a message naming the fault; names
// that do not resolve load with one warning each, naming the asset, the state and the name.
#include <gtest/gtest.h>

#include "engine/anim/AnimationControllerAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/AssetDatabase.h"
#include "tests/engine/anim/AnimTestSupport.h"

namespace test {
namespace {

// One rejected controller: body follows the type line that WriteController adds, and error is a
// fragment to find in the message, not the whole of it.
struct Fault {
    const char* name;
    const char* body;
    const char* error;
};

// A row's position gives its file name, so rows can be added or moved freely. The repeated
// parameter differs in type on purpose: the name alone makes the clash.
const Fault kFaults[] = {
    {"no states", "parameters: [{name: A, type: Bool}]\n", "a controller needs at least one state"},
    {"same state twice", "states: [{name: Idle}, {name: Idle}]\n", "two states are named \"Idle\""},
    {"unnamed state", "states: [{length: 1}]\n", "a state has no name"},
    {"same parameter twice", "parameters: [{name: A}, {name: A, type: Int}]\nstates: [{name: Idle}]\n",
     "two parameters are named \"A\""},
    {"zero length", "states: [{name: Idle, length: 0}]\n", "state \"Idle\": length must be above 0, not 0"},
    {"event after the end", "states: [{name: Idle, events: [{time: 1.5, call: Step}]}]\n",
     "state \"Idle\": event \"Step\" at 1.5 is outside 0..1"},
    {"event without a call", "states: [{name: Idle, events: [{time: 0.5}]}]\n",
     "state \"Idle\": an event has no call"},
    {"motions without a parameter", "states: [{name: Idle, motions: [{threshold: 0}]}]\n",
     "state \"Idle\": blended motions need both motions and blendParameter"},
    {"unknown default", "defaultState: Run\nstates: [{name: Idle}]\n",
     "the default state \"Run\" does not exist"},
    {"unknown behaviour type", "states: [{name: Idle, behaviours: [{type: Nothing}]}]\n",
     "\"Nothing\" is not a registered state behaviour type"},
    {"behaviour field", "states: [{name: Idle, behaviours: [{type: AnimTest.StateLog, colour: red}]}]\n",
     "AnimTest.StateLog has no field \"colour\""},
    {"run-time behaviour field",
     "states: [{name: Idle, behaviours: [{type: AnimTest.StateLog, entries: 2}]}]\n",
     "AnimTest.StateLog.entries is run-time state and cannot be set"},
};

// Each row gets a file of its own, so no row can be answered by an asset loaded for another.
TEST_F(AnimTest, StructuralFaultsRejectTheAssetNamingTheFileAndTheFault) {
    for (const Fault& f : kFaults) {
        SCOPED_TRACE(f.name);
        // The loop variable must stay a reference into the table, since the pointer difference is
        // the row's index: the third row becomes bad_2.
        const std::string name = std::string("bad_") + std::to_string(&f - kFaults);
        WriteController(name, f.body);
        std::string error;
        // Passing the error pointer keeps LoadController from failing the test over the message
        // expected here. A null result could also mean an asset of the wrong type, so the message
        // is checked as well.
        EXPECT_EQ(LoadController(name, &error), nullptr);
        EXPECT_NE(error.find(f.error), std::string::npos) << error;
        EXPECT_NE(error.find("anim/" + name + ".yaml"), std::string::npos) << error;
    }
}

// A controller that loads despite a name it cannot resolve; warning is the text after the prefix
// that names the asset.
struct Unresolved {
    const char* name;
    const char* body;
    const char* warning;
};

// In the row with the unfitting mode, Speed gives no type and its condition no mode; the expected
// text shows them read as Float and If, a pair that does not go together.
const Unresolved kUnresolved[] = {
    {"unknown destination", "states:\n  - {name: Idle, transitions: [{to: Wlak}]}\n",
     "Idle: a transition goes to the unknown state \"Wlak\"; it is ignored"},
    {"unknown condition parameter",
     "states:\n  - {name: Idle, transitions: [{to: Idle, conditions: [{parameter: Sped, mode: Greater}]}]}\n",
     "Idle: the transition to \"Idle\" tests the unknown parameter \"Sped\"; it is ignored"},
    {"mode that does not fit",
     "parameters: [{name: Speed}]\nstates:\n  - {name: Idle, transitions: [{to: Idle, conditions: "
     "[{parameter: "
     "Speed}]}]}\n",
     "Idle: the transition to \"Idle\" tests the Float \"Speed\" with If; it is ignored"},
    {"unknown speed parameter", "states: [{name: Idle, speedParameter: Pace}]\n",
     "state \"Idle\": the speed parameter \"Pace\" does not exist; it reads as 0"},
    {"blend by a bool",
     "parameters: [{name: On, type: Bool}]\nstates: [{name: Idle, blendParameter: On, motions: [{threshold: "
     "0}]}]\n",
     "state \"Idle\": the blend parameter \"On\" is of type Bool, not Float; it reads as 0"},
    {"any-state destination", "anyStateTransitions: [{to: Gone}]\nstates: [{name: Idle}]\n",
     "any state: a transition goes to the unknown state \"Gone\"; it is ignored"},
};

TEST_F(AnimTest, UnresolvedNamesLoadWithOneWarningEach) {
    for (const Unresolved& u : kUnresolved) {
        SCOPED_TRACE(u.name);
        const std::string name = std::string("loose_") + std::to_string(&u - kUnresolved);
        WriteController(name, u.body);
        // Called without an error pointer, so LoadController also checks that the load reported no
        // error: these faults may only reach the log.
        EXPECT_NE(LoadController(name), nullptr);
        // Exactly one match catches a repeated warning as well as a lost one. The log gathers the
        // warnings of all rows, and the asset name in the prefix, such as anim/loose_0, keeps them
        // apart.
        EXPECT_EQ(Warnings("animation controller anim/" + name + ": " + u.warning), 1u);
    }
}

// Go exists and is set, while Gone is not a parameter. If only the unknown condition were dropped,
// Go alone would satisfy the transition, and with a duration of 0 the state would become Away.
// Staying in Idle shows that the whole transition is ignored.
TEST_F(AnimTest, IgnoredTransitionIsNeverTaken) {
    WriteController("ignored",
                    "parameters: [{name: Go, type: Trigger}]\nstates:\n  - {name: Idle, transitions: "
                    "[{to: Away, duration: 0, conditions: [{parameter: Go}, {parameter: Gone}]}]}\n"
                    "  - {name: Away}\n");
    // The warning about Gone does not fail this load, because Animated checks only the error text.
    engine::AnimationController* animation = Animated("ignored");
    animation->SetTrigger("Go");
    Frame(0.1);
    EXPECT_EQ(animation->CurrentState().name, "Idle");
}

// The example in content/ documents the format; it must keep loading cleanly.
TEST(AnimationExampleAsset, LoadsWithoutWarnings) {
    // Uses a default world instead of the fixture, whose temporary folder would not hold the
    // example. It is made before the load because the warnings are counted in its log.
    TestWorld tw;
    std::string error;
    auto* asset = dynamic_cast<engine::AnimationControllerAsset*>(
        engine::AssetDatabase::Get().Load("anim/humanoid", error));
    // Stops the test here, since the asset is dereferenced below.
    ASSERT_NE(asset, nullptr) << error;
    // Matches only the opening words shared by the loader's warnings, so any of them counts,
    // whichever name it is about.
    EXPECT_EQ(tw.Log().Count("animation controller"), 0u);
    for (const char* state : {"Grounded", "Jump", "Land", "RunLand", "None"})
        EXPECT_GE(asset->FindState(state), 0) << state;
}

// Goes through the scene loader, so it also covers resolving the controller reference and setting
// applyRootMotion from scene text, which the tests above do not touch.
TEST(AnimationExampleAsset, PlaysFromASceneFile) {
    TestWorld tw;
    tw.LoadSceneText(R"(
scene: Walk
objects:
  - name: Walker
    components:
      - {type: AnimationController, controller: {asset: anim/humanoid}, applyRootMotion: true}
)");
    auto* animation = engine::GameObject::Find("Walker")->GetComponent<engine::AnimationController>();
    EXPECT_EQ(animation->CurrentState().name, "Idle");
    animation->SetFloat("Walk", 1);
    // Gives the controller time to react to Walk and leave Idle before the distance is measured.
    tw.Frames(30);
    EXPECT_EQ(animation->CurrentState().name, "Grounded");
    // Taken once Grounded is current, so whatever was covered on the way there does not count. The
    // next 60 frames must add 1.5 along z, an average of 0.025 a frame.
    const float start = animation->transform()->Position().z;
    tw.Frames(60);
    EXPECT_NEAR(animation->transform()->Position().z - start, 1.5f, 1e-3f);
}

}  // namespace
}  // namespace test
