// Custom cut-scene track kinds: each director plays copies of the clips' behaviours, told when its graph
// starts and stops, and each track's mixer gets every clip's weight on every evaluated frame, with
// cross-fades where the kind declares them.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/timeline/CutsceneClipBehaviour.h"
#include "engine/timeline/CutsceneDirector.h"
#include "engine/timeline/CutsceneTrackKinds.h"
#include "engine/timeline/TimelineAsset.h"
#include "tests/TestSupport.h"
#include "tests/engine/core/Probe.h"

namespace {

using engine::CutsceneDirector;
using engine::GameObject;

// The log is shared by every behaviour and mixer and outlives a single test, so the fixture
// empties it first. Tests compare it as a whole, which makes the order of the entries part of what
// is checked.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Writes its start and stop to Calls(), because the director plays copies that a test has no
// pointer to; a test can reach only the templates in the asset.
class Note : public engine::CutsceneClipBehaviour {
  public:
    std::string label;
    bool refuse = false;
    int starts = 0;  // run-time: copies start from 0
    bool OnGraphStart(CutsceneDirector&, float duration) override {
        ++starts;
        // std::to_string gives six decimals, so 3 becomes 3.000000 and is cut to 3.0. The entry is
        // written even when the start is then refused.
        Calls().push_back("start " + label + " " + std::to_string(duration).substr(0, 3));
        return !refuse;
    }
    void OnGraphStop() override { Calls().push_back("stop " + label); }
};

// Keeps the weights of the last frame, by clip label.
class NoteMixer : public engine::CutsceneMixer {
  public:
    // Static, because the track kind creates the mixer and a test never holds the instance.
    static std::vector<float>& Last() {
        static std::vector<float> last;
        return last;
    }
    // Weights are stored in the order of the inputs, and the tests read index 0 as clip a and
    // index 1 as clip b. Clearing first keeps the list to one frame.
    void ProcessFrame(GameObject&, const std::vector<engine::CutsceneClipInput>& inputs) override {
        Last().clear();
        for (const auto& in : inputs) Last().push_back(in.weight);
    }
    // The bound object may be null, in which case the entry has no name.
    void OnGraphStop(GameObject* bound) override {
        Calls().push_back(bound ? "mixer stop " + bound->Name() : "mixer stop");
    }
};

// The registries are global to the process while the fixture is built anew for every test, so the
// registration must run only once.
void RegisterNotes() {
    static std::once_flag once;
    std::call_once(once, [] {
        test::Probe::EnsureRegistered();
        engine::Registry::Global()
            .Asset<Note, engine::CutsceneClipBehaviour>("Test.Note")
            .Field("label", &Note::label)
            .Field("refuse", &Note::refuse)
            .Field("starts", &Note::starts, engine::kRuntime);
        // Both kinds share the behaviour and the mixer, so the last argument is the only
        // difference between them: true lets clips cross-fade and ease, false gives a playing clip
        // the full weight and refuses easing.
        engine::CutsceneTrackKinds::Add<Note, NoteMixer>("Test.Fading", true);
        engine::CutsceneTrackKinds::Add<Note, NoteMixer>("Test.Plain", false);
    });
}

struct CustomTrackTest : ::testing::Test {
    CustomTrackTest() {
        RegisterNotes();
        Calls().clear();
        NoteMixer::Last().clear();
    }
    // One director playing `timeline` with its stream Words bound to a Board object.
    void Play(const std::string& timeline) {
        // Both files are written before the world is built on their directory. The scene names the
        // timeline by its path below assets without the extension, so timelines/t is
        // assets/timelines/t.yaml.
        content.Write("build.yaml", "scenes:\n  - Test\n");
        content.Write("assets/timelines/t.yaml", timeline);
        world = std::make_unique<test::TestWorld>(content.Dir());
        world->LoadSceneText(R"(scene: Test
objects:
  - {name: Board, id: board}
  - name: Scene
    components:
      - type: CutsceneDirector
        timeline: {asset: timelines/t}
        bindings: [{stream: Words, target: {ref: board}}]
)");
        director = GameObject::Find("Scene")->GetComponent<CutsceneDirector>();
        director->Play();
    }
    // Relies on SetTime evaluating the tracks at once: no frame is run between the jump and
    // reading the weights.
    std::vector<float> WeightsAt(float seconds) {
        director->SetTime(seconds);
        return NoteMixer::Last();
    }
    // Loads the timeline in a world of its own that ends with the call, and returns the load
    // errors instead of failing the test.
    std::vector<std::string> LoadErrors(const std::string& timeline) {
        content.Write("build.yaml", "scenes:\n  - Test\n");
        content.Write("assets/timelines/bad.yaml", timeline);
        test::TestWorld w(content.Dir());
        return w.TryLoadSceneText(
            "scene: Test\nobjects:\n  - {name: S, components: [{type: CutsceneDirector, timeline: {asset: "
            "timelines/bad}}]}\n");
    }

    // Declared before world, so that the world is destroyed first and does not outlast the content
    // it was built on.
    test::TempContent content;
    std::unique_ptr<test::TestWorld> world;
    CutsceneDirector* director = nullptr;
};

// The clips overlap from 2 to 3 s, and b eases out over its last half second, from 4.5 to 5 s.
constexpr const char* kCrossFade = R"(type: TimelineAsset
duration: 6
tracks:
  - stream: Words
    kind: Custom
    custom: Test.Fading
    clips:
      - {start: 0, end: 3, behaviour: {type: Test.Note, label: a}}
      - {start: 2, end: 5, easeOut: 0.5, behaviour: {type: Test.Note, label: b}}
)";

TEST_F(CustomTrackTest, OverlappingClipsOfABlendingKindCrossFadeAndEaseOut) {
    Play(kCrossFade);
    struct Case {
        float time;
        std::vector<float> weights;
    };
    // At 2.25 s a quarter of the one-second overlap has passed, so b weighs 0.25 and a 0.75. At
    // 4.75 s b is halfway through its ease-out and weighs 0.5. At 5.5 s both clips are over, yet
    // both are still handed to the mixer with weight 0.
    for (const Case& c : {Case{1, {1, 0}}, Case{2.25f, {0.75f, 0.25f}}, Case{2.5f, {0.5f, 0.5f}},
                          Case{4, {0, 1}}, Case{4.75f, {0, 0.5f}}, Case{5.5f, {0, 0}}}) {
        SCOPED_TRACE(c.time);
        const std::vector<float> w = WeightsAt(c.time);
        ASSERT_EQ(w.size(), 2u);
        EXPECT_NEAR(w[0], c.weights[0], 1e-4);
        EXPECT_NEAR(w[1], c.weights[1], 1e-4);
    }
}

TEST_F(CustomTrackTest, APlainKindsClipsWeighOneWhileTheyPlayEvenWhenTheyOverlap) {
    Play(R"(type: TimelineAsset
duration: 6
tracks:
  - stream: Words
    kind: Custom
    custom: Test.Plain
    clips:
      - {start: 0, end: 3, behaviour: {type: Test.Note, label: a}}
      - {start: 2, end: 5, behaviour: {type: Test.Note, label: b}}
)");
    // The same overlap gives 0.5 each in a fading kind. At exactly 3 s clip a already weighs 0, so
    // a clip covers its start time but not its end time.
    EXPECT_EQ(WeightsAt(2.5f), (std::vector<float>{1, 1}));
    EXPECT_EQ(WeightsAt(3), (std::vector<float>{0, 1})) << "a clip ends before its end time";
}

TEST_F(CustomTrackTest, EachPlayStartsFreshCopiesAndEveryWayOfStoppingTellsTheGraph) {
    Play(kCrossFade);
    // Both behaviours are told within Play, although b begins only at 2 s. The duration is the
    // clip's length, 3 - 0 and 5 - 2, so both log 3.0.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"start a 3.0", "start b 3.0"}));
    const auto& clips = director->timeline->tracks[0].clips;
    EXPECT_EQ(static_cast<Note*>(clips[0].behaviour.get())->starts, 0)
        << "the asset's template is left alone";
    // Runs past the duration of 6 s, so the cut-scene ends by itself. The mixer is told before the
    // behaviours.
    world->World().RunSeconds(6.5);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"start a 3.0", "start b 3.0", "mixer stop Board", "stop a",
                                                 "stop b"}))
        << "at the end";
    // Play after the natural end, Stop, another Play and disabling must give the full start and
    // stop sequence twice, with no stop missing or doubled.
    Calls().clear();
    director->Play();
    director->Stop();
    director->Play();
    director->SetEnabled(false);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"start a 3.0", "start b 3.0", "mixer stop Board", "stop a",
                                                 "stop b", "start a 3.0", "start b 3.0", "mixer stop Board",
                                                 "stop a", "stop b"}));
}

TEST_F(CustomTrackTest, ABehaviourThatRefusesTheStartKeepsTheDirectorStopped) {
    // The clip starts and ends at 1 s: a clip of zero length still loads, and its behaviour is
    // asked at Play long before its time comes.
    Play(R"(type: TimelineAsset
duration: 2
tracks:
  - stream: Words
    kind: Custom
    custom: Test.Plain
    clips: [{start: 1, end: 1, behaviour: {type: Test.Note, label: z, refuse: true}}]
)");
    EXPECT_FALSE(director->IsPlaying());
    EXPECT_TRUE(NoteMixer::Last().empty()) << "no frame was mixed";
    // Time passes in the world, but a director that did not start must stay at 0.
    world->World().RunSeconds(0.5);
    EXPECT_FLOAT_EQ(director->Time(), 0);
}

TEST_F(CustomTrackTest, TimelinesWithBrokenCustomTracksAreRefusedNamingTheTrack) {
    struct Case {
        const char* track;
        const char* error;
    };
    // Each track is one line of flow YAML, so it can be appended after the list dash without
    // regard to indentation.
    const Case cases[] = {
        {"{stream: W, kind: Custom, custom: Nothing, clips: []}",
         "no registered custom track kind \"Nothing\""},
        {"{stream: W, kind: Custom, custom: Test.Plain, clips: [{start: 0, end: 1}]}",
         "clips[0] needs a behaviour of type Test.Note"},
        {"{stream: W, kind: Custom, custom: Test.Plain, clips: [{start: 0, end: 1, easeIn: 0.2, behaviour: "
         "{type: Test.Note}}]}",
         "a Test.Plain track does not cross-fade"},
        {"{stream: W, kind: Custom, custom: Test.Fading, clips: [{start: 1, end: 0.5, behaviour: {type: "
         "Test.Note}}]}",
         "ends at 0.5 before it starts at 1"},
        {"{stream: W, kind: Activation, clips: [{start: 0, end: 1, behaviour: {type: Test.Note}}]}",
         "only custom tracks use"},
        {"{stream: W, kind: Custom, custom: Test.Plain, clips: [{start: 0, end: 1, behaviour: {type: "
         "Test.Card}}]}",
         "\"Test.Card\" is not a registered cut-scene clip behaviour type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.track);
        const std::vector<std::string> errors =
            LoadErrors(std::string("type: TimelineAsset\nduration: 2\ntracks:\n  - ") + c.track + "\n");
        // ASSERT, because front() on an empty vector is undefined. Only the first error is
        // compared, so the expected one must come first.
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors.front().find(c.error), std::string::npos) << errors.front();
    }
}

}  // namespace
