/*
 * Plays a two-second timeline through a CutsceneDirector in a small scene and checks what its
 * tracks do to the bound objects, when markers run, and how Play, Pause, Stop, SetTime and
 * disabling change its state and time. The fixture's constructor writes the assets and builds the
 * world; a test must then call Load or LoadBound, which load the scene and set intro and director,
 * before using either pointer. Marker events call Ping on Test.Probe components, whose counts show
 * how often each marker ran. The last test needs no fixture: it loads broken timelines and
 * searches the load errors.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/timeline/CutsceneDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "tests/TestSupport.h"
#include "tests/engine/core/Probe.h"

namespace {

using engine::CutsceneDirector;
using engine::DirectorState;
using engine::GameObject;

// A 2-second cut-scene: its own object active throughout, a prop shown from 0.5 to 1 s, a wave started at
// 1 s, a camera moved from x = 0 to x = 10, and markers at 0, 1 and 2 s.
constexpr const char* kTimeline = R"(type: TimelineAsset
duration: 2
tracks:
  - {stream: Self, kind: Activation, clips: [{start: 0, end: 2}]}
  - {stream: Prop, kind: Activation, clips: [{start: 0.5, end: 1}]}
  - {stream: Actor, kind: Animation, clips: [{start: 1, end: 2, state: Wave}]}
  - {stream: Rig, kind: Transform, keys: [{time: 0, position: [0, 0, 0]}, {time: 2, position: [10, 0, 0], rotation: [0, 90, 0]}]}
  - {kind: Marker, markers: [{time: 0, name: Begin}, {time: 1, name: Middle}, {time: 2, name: End}]}
)";

// No transitions are declared and Idle loops, so the actor leaves Idle only when the timeline's
// animation clip starts Wave.
constexpr const char* kController = R"(type: AnimationControllerAsset
parameters: [{name: Action, type: Bool}]
states:
  - {name: Idle, length: 1, loop: true}
  - {name: Wave, length: 1}
)";

struct CutsceneDirectorTest : ::testing::Test {
    CutsceneDirectorTest() {
        content.Write("build.yaml", "scenes:\n  - Test\n");
        content.Write("assets/timelines/intro.yaml", kTimeline);
        content.Write("assets/anim/actor.yaml", kController);
        world = std::make_unique<test::TestWorld>(content.Dir());
        test::Probe::EnsureRegistered();
    }

    // The bindings text is spliced between two keys of the CutsceneDirector component. It must
    // therefore bring its own indentation, eight spaces before its key, and end with a line break,
    // or the scene no longer parses as meant.
    void Load(const std::string& bindings) {
        // The probe objects carry the names of the markers, so Pings can be asked by marker name.
        // Prop starts inactive, so finding it active later proves that its track switched it on.
        world->LoadSceneText(R"(scene: Test
objects:
  - {name: Begin, id: begin, components: [{type: Test.Probe}]}
  - {name: Middle, id: middle, components: [{type: Test.Probe}]}
  - {name: End, id: end, components: [{type: Test.Probe}]}
  - {name: Prop, id: prop, active: false}
  - {name: Rig, id: rig}
  - name: Actor
    id: actor
    components: [{type: AnimationController, controller: {asset: anim/actor}}]
  - name: Intro
    id: intro
    components:
      - type: CutsceneDirector
        timeline: {asset: timelines/intro}
)" + bindings + R"(        markerEvents:
          - {marker: Begin, events: [{target: begin, call: Test.Probe.Ping}]}
          - {marker: Middle, events: [{target: middle, call: Test.Probe.Ping}]}
          - {marker: End, events: [{target: end, call: Test.Probe.Ping}]}
)");
        // The pointer is kept because GameObject::Find does not return inactive objects, which the
        // checks on Prop rely on, and the cut-scene deactivates Intro at its end.
        intro = GameObject::Find("Intro");
        director = intro->GetComponent<CutsceneDirector>();
    }
    // Binds the four streams that act on an object. The marker track has no stream and needs no
    // binding.
    void LoadBound() {
        Load(R"(        bindings:
          - {stream: Self, target: {ref: intro}}
          - {stream: Prop, target: {ref: prop}}
          - {stream: Actor, target: {ref: actor}}
          - {stream: Rig, target: {ref: rig}}
)");
    }
    // Neither result is checked for null, so the name must belong to an active object with a
    // probe.
    static int Pings(const char* name) { return GameObject::Find(name)->GetComponent<test::Probe>()->pings; }
    GameObject* Intro() const { return intro; }
    void Run(double seconds) { world->World().RunSeconds(seconds); }

    test::TempContent content;
    std::unique_ptr<test::TestWorld> world;
    GameObject* intro = nullptr;
    CutsceneDirector* director = nullptr;
};

TEST_F(CutsceneDirectorTest, PlaysInGameTimeRunningEachMarkerOnceAndEndsByDeactivatingItsOwnObject) {
    LoadBound();
    EXPECT_EQ(director->State(), DirectorState::Stopped);
    EXPECT_FLOAT_EQ(director->Duration(), 2);
    director->Play();
    EXPECT_TRUE(director->IsPlaying());
    EXPECT_EQ(Pings("Begin"), 1) << "a marker at the start runs within Play";
    // Prop's clip covers 0.5 to 1 s, so 0.6 s lies inside it, and the next run to about 1.1 s
    // passes both its end and the Middle marker.
    Run(0.6);
    EXPECT_TRUE(GameObject::Find("Prop")) << "the prop's clip has begun";
    EXPECT_EQ(Pings("Middle"), 0);
    Run(0.5);
    EXPECT_EQ(Pings("Middle"), 1);
    EXPECT_FALSE(GameObject::Find("Prop")) << "the prop's clip has ended";
    // The rig moves 10 units in 2 s, so x is five times the time, about 5.5 here. The director's
    // own time is used because whole frames need not add up to exactly 1.1 s.
    EXPECT_NEAR(GameObject::Find("Rig")->transform()->Position().x, director->Time() * 5, 1e-3);
    // Goes to about 2.1 s, past the end. The time is then expected to stop at the duration of 2,
    // not to run beyond it.
    Run(1.0);
    EXPECT_EQ(Pings("End"), 1);
    EXPECT_FALSE(Intro()->ActiveSelf()) << "its own activation clip ended with the cut-scene";
    EXPECT_EQ(director->State(), DirectorState::Stopped);
    EXPECT_FLOAT_EQ(director->Time(), 2);
    EXPECT_NEAR(GameObject::Find("Rig")->transform()->Position().x, 10, 1e-4);
    Run(0.5);
    // The sum stays 3 after more time has passed, so no marker runs again once the cut-scene is
    // over.
    EXPECT_EQ(Pings("Begin") + Pings("Middle") + Pings("End"), 3);
}

TEST_F(CutsceneDirectorTest, AnAnimationClipStartsItsStateOnTheBoundController) {
    LoadBound();
    director->Play();
    // The clip begins at 1 s: at 0.5 s the controller must still be in Idle, at about 1.1 s in
    // Wave.
    Run(0.5);
    auto* actor = GameObject::Find("Actor")->GetComponent<engine::AnimationController>();
    EXPECT_EQ(actor->CurrentState().name, "Idle");
    Run(0.6);
    EXPECT_EQ(actor->CurrentState().name, "Wave");
}

TEST_F(CutsceneDirectorTest, SettingTheTimeJumpsWithoutRunningTheMarkersPassedAndPlaysOnToTheEnd) {
    LoadBound();
    director->Play();
    world->Frames(1);
    // Jumps to 1.9 s, over the Middle marker at 1 s, which must not run. The 0.15 s that follow
    // cross the end at 2 s in normal play, so End does run.
    director->SetTime(director->Duration() - 0.1f);
    EXPECT_EQ(Pings("Middle"), 0);
    EXPECT_TRUE(Intro()->ActiveSelf());
    Run(0.15);
    EXPECT_FALSE(Intro()->ActiveSelf());
    EXPECT_EQ(Pings("End"), 1);
}

TEST_F(CutsceneDirectorTest, PauseAndATimeScaleOfZeroHoldTheTimeAndPlayResumes) {
    LoadBound();
    director->Play();
    Run(0.3);
    director->Pause();
    const float held = director->Time();
    Run(1);
    EXPECT_FLOAT_EQ(director->Time(), held);
    EXPECT_EQ(director->State(), DirectorState::Paused);
    // Playing from a pause goes on from the held time, unlike playing from a stop, which begins at
    // initialTime.
    director->Play();
    // The scale is set through a static function and is not part of the director, so it has to be
    // put back to 1 before the director's time can move again.
    engine::Time::SetTimeScale(0);
    Run(1);
    EXPECT_FLOAT_EQ(director->Time(), held);
    engine::Time::SetTimeScale(1);
    Run(0.2);
    EXPECT_GT(director->Time(), held);
}

TEST_F(CutsceneDirectorTest, PlayStartsAtTheInitialTimeAndStopLeavesTheObjectsAsTheyAre) {
    LoadBound();
    // Set before Play, which reads it. 0.75 s lies inside Prop's clip and after the Begin marker,
    // so the checks below see the prop shown and no ping.
    director->initialTime = 0.75f;
    director->Play();
    EXPECT_FLOAT_EQ(director->Time(), 0.75f);
    EXPECT_TRUE(GameObject::Find("Prop")) << "the tracks show the initial time at once";
    EXPECT_EQ(Pings("Begin"), 0) << "a marker before the initial time does not run";
    // Stopping does not undo what the tracks did: Prop stays active, and the time stays where it
    // was while the world runs on.
    director->Stop();
    EXPECT_EQ(director->State(), DirectorState::Stopped);
    Run(1);
    EXPECT_FLOAT_EQ(director->Time(), 0.75f);
    EXPECT_TRUE(GameObject::Find("Prop"));
    director->Play();
    EXPECT_FLOAT_EQ(director->Time(), 0.75f) << "a stopped director plays from the initial time again";
}

TEST_F(CutsceneDirectorTest, AnUnboundStreamIsSkippedWithOneWarningNamingItAndTheRestPlays) {
    // Only Prop is left unbound. The run covers the whole cut-scene over many frames, so a count
    // of 1 shows that the warning is not repeated on each of them.
    Load(R"(        bindings:
          - {stream: Self, target: {ref: intro}}
          - {stream: Actor, target: {ref: actor}}
          - {stream: Rig, target: {ref: rig}}
)");
    director->Play();
    Run(2.5);
    EXPECT_EQ(world->Log().Count("no binding for stream \"Prop\""), 1u);
    EXPECT_EQ(Pings("End"), 1);
    EXPECT_FALSE(Intro()->ActiveSelf());
}

TEST_F(CutsceneDirectorTest, BindingsSetAtRunTimeReplaceThoseOfTheSceneData) {
    LoadBound();
    GameObject* other = GameObject::Create("Other");
    // Rig already has a binding from the scene and is replaced, while Extra has none and is added,
    // although no track uses that stream.
    director->SetBinding("Rig", other);
    director->SetBinding("Extra", other);
    EXPECT_EQ(director->Binding("Rig"), other);
    EXPECT_EQ(director->Binding("Extra"), other);
    director->Play();
    Run(1);
    // At about 1 s the x position is near 5, and the limit of 4 leaves room for frame steps. The
    // scene's own Rig must not move at all.
    EXPECT_GT(other->transform()->Position().x, 4);
    EXPECT_FLOAT_EQ(GameObject::Find("Rig")->transform()->Position().x, 0);
}

TEST_F(CutsceneDirectorTest, DisablingTheDirectorStopsItAndPlayWithoutATimelineWarns) {
    LoadBound();
    director->Play();
    Run(0.2);
    director->SetEnabled(false);
    EXPECT_EQ(director->State(), DirectorState::Stopped);
    // Disabling has already stopped the director, so this reaches Play with no timeline, which
    // must only log a warning and stay stopped.
    director->timeline = nullptr;
    director->Play();
    EXPECT_TRUE(world->Log().Contains("no timeline to play"));
    EXPECT_FALSE(director->IsPlaying());
}

TEST(TimelineAssetTest, StructuralFaultsAreRefusedNamingTheTrack) {
    struct Case {
        const char* yaml;
        const char* message;
    };
    // Each text is appended to the type line, so one fault is tested at a time. The two keys at
    // time 1 show that key times must rise strictly; equal times are refused.
    const Case cases[] = {
        {"duration: 0\n", "duration must be above 0"},
        {"tracks: [{kind: Activation, clips: [{start: 0, end: 1}]}]\n", "has no stream name"},
        {"tracks: [{stream: A, clips: [{start: 1, end: 0.5}]}]\n", "clips[0] ends at 0.5"},
        {"tracks: [{stream: A, kind: Transform, keys: [{time: 1}, {time: 1}]}]\n", "keys[1] is not later"},
        {"tracks: [{kind: Marker, markers: [{time: 1}]}]\n", "markers[0] has no name"},
    };
    for (const Case& c : cases) {
        // Content and world are new for each case, so no timeline loaded by an earlier case is met
        // again under the same name.
        test::TempContent content;
        content.Write("assets/timelines/bad.yaml", std::string("type: TimelineAsset\n") + c.yaml);
        test::TestWorld world(content.Dir());
        const auto errors = world.TryLoadSceneText(R"(scene: Test
objects:
  - {name: D, components: [{type: CutsceneDirector, timeline: {asset: timelines/bad}}]}
)");
        // All errors are joined, so the expected message may be in any of them and need not come
        // first.
        std::string all;
        for (const std::string& e : errors) all += e + "\n";
        EXPECT_NE(all.find(c.message), std::string::npos) << c.yaml << all;
    }
}

}  // namespace
