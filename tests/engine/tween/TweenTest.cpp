/*
 * Loads small YAML scenes into a test world, steps frames to chosen game times and compares what
 * the tweens have written into transforms, graphics and text fields with values worked out by
 * hand. RunUntil takes a point on the timeline that starts at the latest load, not a duration, so
 * successive calls in a test name rising times. Completions are counted through an object called
 * Done, whose probe is the target of the onComplete lists. The playback test needs no scene and
 * drives the timing code directly.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPlayback.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UIGroup.h"
#include "tests/TestSupport.h"
#include "tests/engine/core/Probe.h"

namespace {

using engine::GameObject;
using engine::Tween;

class TweenTest : public ::testing::Test {
  protected:
    // The probe type has to be registered before a scene text names Test.Probe, so this happens
    // before the first Load.
    TweenTest() { test::Probe::EnsureRegistered(); }
    /// Replaces the scene; times given to RunUntil count from here.
    void Load(const std::string& yaml) {
        tw.LoadSceneText(yaml);
        loadedAt_ = engine::Time::GameTime();
    }
    // One object "Box" at the origin carrying the tween, and a probe that counts onComplete calls.
    void LoadTween(const std::string& fields) {
        // Braces meant for YAML are doubled because fmt reads this text. The template indents only
        // the first line of fields, so each further line must bring its own eight spaces to stay a
        // key of the Tween.
        Load(fmt::format(R"(scene: Test
objects:
  - name: Done
    id: done
    components: [{{type: Test.Probe}}]
  - name: Box
    components:
      - type: Tween
        onComplete: [{{target: done, call: Test.Probe.Ping}}]
        {}
)",
                         fields));
    }
    static GameObject* Object(const char* path) { return GameObject::Find(path); }
    static float X(const char* path = "Box") { return Object(path)->transform()->LocalPosition().x; }
    // The count belongs to the Done object of the current scene, so a test that loads again for
    // each case expects 1 each time, not a running total.
    static int Completions() { return Object("Done")->GetComponent<test::Probe>()->pings; }
    /// Runs frames until `seconds` of game time have passed since the scene was loaded.
    void RunUntil(double seconds) {
        while (engine::Time::GameTime() + 1e-9 < loadedAt_ + seconds) tw.World().Frame();
    }
    double Elapsed() const { return engine::Time::GameTime() - loadedAt_; }
    test::TestWorld tw;

  private:
    double loadedAt_ = 0;
};

TEST_F(TweenTest, AMoveWaitsForItsDelayThenReachesItsEndOnce) {
    LoadTween(
        "kind: Move\n        from: [0, 0, 0]\n        to: [10, 0, 0]\n        ease: Linear\n"
        "        duration: 1\n        delay: 0.5");
    // The move runs from 0.5 s to 1.5 s at 10 units a second. At 1.0 s it is halfway, at 5; the
    // tolerance of 0.25 allows for 25 ms of travel, as a frame need not land on the exact time.
    // 1.45 s is just before the end and 1.6 s just after it.
    RunUntil(0.4);
    EXPECT_EQ(X(), 0);
    RunUntil(1.0);
    EXPECT_NEAR(X(), 5, 0.25f);
    RunUntil(1.45);
    EXPECT_EQ(Completions(), 0);
    RunUntil(1.6);
    EXPECT_EQ(X(), 10);
    EXPECT_EQ(Completions(), 1);
    RunUntil(3);
    EXPECT_EQ(Completions(), 1);
    EXPECT_FALSE(Object("Box")->GetComponent<Tween>()->IsPlaying());
}

TEST_F(TweenTest, LoopTypesDecideWhereEachLoopStarts) {
    struct Case {
        const char* loopType;
        float at1_25;  // x after 1.25 s of three loops of 1 s from 0 to 10
        float atEnd;
    };
    // At 1.25 s the second loop is a quarter done. Restart runs again from 0 and gives 2.5, Yoyo
    // runs back from 10 and gives 7.5, Incremental goes on from 10 and gives 12.5. The third Yoyo
    // loop runs forwards, so it ends at 10, while Incremental has added 10 three times.
    const Case cases[] = {{"Restart", 2.5f, 10}, {"Yoyo", 7.5f, 10}, {"Incremental", 12.5f, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loopType);
        // No duration is given, so the expected numbers rest on a default of one second; without a
        // from, the move starts where the box stands, at 0.
        LoadTween(
            fmt::format("kind: Move\n        to: [10, 0, 0]\n        ease: Linear\n        loops: 3\n"
                        "        loopType: {}",
                        c.loopType));
        RunUntil(1.25);
        EXPECT_NEAR(X(), c.at1_25, 0.2f);
        RunUntil(3.5);
        EXPECT_EQ(X(), c.atEnd);
        EXPECT_EQ(Completions(), 1);
    }
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    LoadTween(
        "kind: Move\n        to: [10, 0, 0]\n        loops: -1\n        loopType: Yoyo\n        duration: "
        "0.5");
    // Five seconds cover ten loops of 0.5 s, so a completion at the end of a loop would have shown
    // up by now.
    RunUntil(5);
    EXPECT_EQ(Completions(), 0);
    EXPECT_TRUE(Object("Box")->GetComponent<Tween>()->IsPlaying());
}

// A step longer than an int counts loops (2^31 loops of half a second) keeps the tween going, a yoyo
// in the direction the loop count gives.
TEST(TweenPlaybackTest, AStepOfMoreLoopsThanAnIntCountsKeepsAnEndlessTweenGoing) {
    const engine::TweenTiming timing{.duration = 0.5f, .loops = -1, .loopType = engine::LoopType::Yoyo};
    // At half a second a loop these are 4,000,000,000 and 4,000,000,001 loops, each plus half a
    // loop, well over the 2,147,483,647 of a 32-bit int. A double holds both times exactly.
    for (const double seconds : {2e9 + 0.25, 2e9 + 0.75}) {
        engine::TweenPlayback playback;
        playback.Restart(timing);
        EXPECT_EQ(playback.Advance(seconds, timing), engine::TweenPlayback::Outcome::Running);
        EXPECT_TRUE(playback.Playing());
        // Halfway through a loop the fraction is 0.5 in either direction, so only the parity of
        // the loop count tells forwards (even) from backwards (odd).
        EXPECT_EQ(playback.Loop() % 2, seconds < 2e9 + 0.5 ? 0 : 1) << seconds;
        EXPECT_NEAR(playback.Fraction(timing), 0.5f, 1e-3f) << seconds;
    }
}

// Two panels with an "Open" and a "Shut" tween each, none playing until told.
class TweenIdTest : public TweenTest {
  protected:
    // The base constructor has already registered the probe. Only the Open tweens call it, so
    // Completions adds up those of A and B and says nothing about Shut.
    TweenIdTest() {
        std::string objects;
        for (const char* name : {"A", "B"})
            objects += fmt::format(R"(
  - name: {}
    components:
      - {{type: Tween, id: Open, kind: Move, to: [10, 0, 0], ease: Linear, autoPlay: false,
         onComplete: [{{target: done, call: Test.Probe.Ping}}]}}
      - {{type: Tween, id: Shut, kind: Scale, to: [0, 0, 0], ease: Linear, autoPlay: false}})",
                                   name);
        Load("scene: Test\nobjects:\n  - name: Done\n    id: done\n    components: [{type: Test.Probe}]" +
             objects + "\n");
    }
    static float Scale(const char* path) { return Object(path)->transform()->LocalScale().x; }
};

TEST_F(TweenIdTest, CommandsByIdReachOneObjectOrEveryObject) {
    Tween::Restart(*Object("A"), "Open");
    RunUntil(0.5);
    EXPECT_NEAR(X("A"), 5, 0.2f);
    EXPECT_EQ(X("B"), 0) << "only A was restarted";
    EXPECT_EQ(Scale("A"), 1) << "only the tween with that id";

    // Both Open tweens start over at 0.5 s, so at 0.75 s they have run for 0.25 s and stand at
    // 2.5.
    Tween::RestartAll("Open");
    EXPECT_EQ(X("A"), 0) << "a restart goes back to the start at once";
    RunUntil(0.75);
    EXPECT_NEAR(X("B"), 2.5f, 0.2f);

    // No frame runs before the checks: completing must write the end value and call onComplete
    // within the call itself, once for A and once for B.
    Tween::CompleteAll("Open");
    EXPECT_EQ(X("A"), 10);
    EXPECT_EQ(X("B"), 10);
    EXPECT_EQ(Completions(), 2);
    Tween::Complete(*Object("A"), "Open");
    EXPECT_EQ(Completions(), 2) << "completing a finished tween runs nothing";

    // B leaves 10 at 0.75 s and is back at 5 half a second later.
    Tween::PlayBackwards(*Object("B"), "Open");
    RunUntil(1.25);
    EXPECT_NEAR(X("B"), 5, 0.2f);
    EXPECT_EQ(X("A"), 10);
    Tween::Kill(*Object("B"), "Open");
    RunUntil(1.5);
    EXPECT_NEAR(X("B"), 5, 0.2f) << "a killed tween stays where it is";
    // A starts from 10 and B from the 5 where it was killed, so a killed tween can still be
    // played. Both need at most one second and are back at 0 well before 3 s.
    Tween::PlayBackwardsAll("Open");
    RunUntil(3);
    EXPECT_EQ(X("A"), 0);
    EXPECT_EQ(X("B"), 0);
    EXPECT_EQ(Completions(), 2) << "arriving back at the start is no completion";

    // Both run from 0 to 10 between 3 s and 4 s, and each arrival counts, taking the total from 2
    // to 4.
    Tween::PlayForwardAll("Open");
    RunUntil(4.5);
    EXPECT_EQ(X("A"), 10);
    EXPECT_EQ(Completions(), 4);
}

TEST_F(TweenIdTest, AnEventListReachesTheTweensOfItsTarget) {
    engine::EventList list;
    // The call is looked up by component and method name, so a failed lookup stops the test here
    // instead of showing up later as a tween that did not move.
    ASSERT_TRUE(list.AddCall(Object("B"), "Tween", "RestartById", engine::Value::String("Shut")));
    list.Invoke();
    RunUntil(0.5);
    EXPECT_NEAR(Scale("B"), 0.5f, 0.05f);
    EXPECT_EQ(Scale("A"), 1);
}

TEST_F(TweenTest, PunchesAndShakesReturnToTheirStart) {
    for (const char* kind : {"PunchScale", "PunchPosition", "ShakePosition", "ShakeRotation"}) {
        SCOPED_TRACE(kind);
        LoadTween(fmt::format("kind: {}\n        to: [0.5, 0.5, 0.5]\n        duration: 0.5", kind));
        engine::Transform& box = *Object("Box")->transform();
        // The pose is set away from the defaults before the frames below run, so a tween that
        // ended at scale one or at the origin would be caught.
        box.SetLocalScale({2, 2, 2});
        box.SetLocalPosition({1, 2, 3});
        const engine::Vector3 scale = box.LocalScale();
        const engine::Vector3 position = box.LocalPosition();
        const engine::Quaternion rotation = box.LocalRotation();
        bool moved = false;
        // Looks at every frame up to 0.4 s, inside the 0.5 s duration, because an oscillating
        // value may pass through its start on any single frame.
        while (Elapsed() < 0.4) {
            tw.World().Frame();
            moved = moved || box.LocalScale() != scale || box.LocalPosition() != position;
            moved = moved || box.LocalRotation().EulerAngles() != rotation.EulerAngles();
        }
        EXPECT_TRUE(moved);
        RunUntil(0.6);
        // Compared exactly: the end must restore the start values themselves, not come close to
        // them.
        EXPECT_EQ(box.LocalScale(), scale);
        EXPECT_EQ(box.LocalPosition(), position);
        EXPECT_EQ(Completions(), 1);
    }
}

TEST_F(TweenTest, FadesAndColoursReachGroupsAndGraphics) {
    Load(R"(scene: Test
objects:
  - name: Canvas
    components: [{type: UILayer}]
    children:
      - name: Fader
        components:
          - {type: UIGroup, alpha: 1}
          - {type: Image}
          - {type: Tween, kind: Fade, to: 0, duration: 0.5, ease: Linear}
      - name: Badge
        components:
          - {type: Image}
          - {type: Tween, kind: Fade, from: 0, to: 0.5, duration: 0.5}
          - {type: Tween, kind: Color, to: "#FF0000", duration: 0.5, delay: 1}
)");
    // Fader's group goes from 1 to 0 in 0.5 s, so it is at 0.5 here. Badge has no group, so its
    // fade reaches the image's alpha. Its colour tween waits until 1 s, after that fade has ended,
    // which leaves 0.75 s as a moment to read the faded alpha alone.
    RunUntil(0.25);
    EXPECT_NEAR(Object("Canvas/Fader")->GetComponent<engine::UIGroup>()->alpha, 0.5f, 0.05f);
    EXPECT_EQ(Object("Canvas/Fader")->GetComponent<engine::Image>()->color.a, 1)
        << "the group fades, not the image";
    RunUntil(0.75);
    EXPECT_EQ(Object("Canvas/Fader")->GetComponent<engine::UIGroup>()->alpha, 0);
    EXPECT_EQ(Object("Canvas/Badge")->GetComponent<engine::Image>()->color.a, 0.5f);
    RunUntil(2);
    EXPECT_EQ(Object("Canvas/Badge")->GetComponent<engine::Image>()->color, engine::Color::Red());
}

TEST_F(TweenTest, TweensThatIgnoreTheTimeScaleRunWhileTheGameIsPaused) {
    Load(R"(scene: Test
objects:
  - name: Paused
    components: [{type: Tween, to: [10, 0, 0], ease: Linear}]
  - name: Menu
    components: [{type: Tween, to: [10, 0, 0], ease: Linear, ignoreTimeScale: true}]
)");
    engine::Time::SetTimeScale(0);
    // RunUntil would never return here, since it waits for game time and a time scale of 0 stops
    // that.
    tw.World().RunSeconds(0.5);
    EXPECT_EQ(X("Paused"), 0);
    EXPECT_NEAR(X("Menu"), 5, 0.2f);
}

TEST_F(TweenTest, ATweenThatCannotRunSaysWhyAndDoesNothing) {
    struct Case {
        const char* fields;
        const char* warning;
    };
    const Case cases[] = {
        {"kind: Scale\n        to: 2", "Tween \"\" (Scale) on \"Box\" to must be [x, y, z]"},
        {"kind: Move\n        from: [1, 2]\n        to: [0, 0, 0]", "from must be [x, y, z]"},
        {"kind: Fade\n        to: 0", "needs a UIGroup or a Graphic"},
        {"kind: Text", "needs a TextField"},
        {"kind: AnchorMove\n        to: [1, 1]", "needs a UIRect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        LoadTween(c.fields);
        tw.Frames(30);
        // No case's warning text is contained in another's, so a line logged for one case cannot
        // satisfy the next.
        EXPECT_TRUE(tw.Log().Contains(c.warning))
            << (tw.Log().lines.empty() ? "" : tw.Log().lines.back().text);
        EXPECT_EQ(Object("Box")->transform()->LocalScale(), engine::Vector3::One());
        EXPECT_EQ(Completions(), 0);
    }
}

// Every text shown while typing is a prefix of the whole with its tags whole.
void ExpectTypedPrefix(const std::string& shown, const std::string& whole) {
    // Counts the visible characters shown, then cuts the whole text to that count. "<i>He</i>"
    // counts 2, and so must equal the two-character prefix of "<i>Hello</i>", closing tag
    // included.
    EXPECT_EQ(shown, engine::TypedPrefix(whole, engine::VisibleLength(shown))) << shown;
}

TEST_F(TweenTest, TypingShowsOneCharacterAfterAnotherWithTagsWhole) {
    Load(R"(scene: Test
objects:
  - name: Task
    components: [{type: TextField, text: old}]
)");
    engine::TextField& field = *Object("Task")->GetComponent<engine::TextField>();
    const std::string first = "Go to the <color=#FFCC00>kitchen</color>";
    Tween::TypeText(field, first, 1);
    EXPECT_EQ(field.text, "") << "typing starts from an empty field";
    size_t lastLength = 0;
    while (Elapsed() < 0.5) {
        tw.World().Frame();
        ExpectTypedPrefix(field.text, first);
        EXPECT_GE(engine::VisibleLength(field.text), lastLength);
        lastLength = engine::VisibleLength(field.text);
    }
    // Without its tags the text has 17 characters, so half of the one second shows about 8.5 of
    // them.
    EXPECT_NEAR(static_cast<float>(lastLength), 8.5f, 1);

    const std::string second = "<b>Now the garden</b>";
    Tween::TypeText(field, second, 1);
    // The second typing began at 0.5 s and ends at 1.5 s. At 1.1 s the first would have been
    // finished, so had it still been running, its whole text would be in the field.
    RunUntil(1.1);
    ExpectTypedPrefix(field.text, second);
    EXPECT_NE(field.text, first) << "the second typing replaced the first";
    RunUntil(1.6);
    EXPECT_EQ(field.text, second);
    EXPECT_FALSE(engine::TweenSystem::Get().IsTyping(field));
}

TEST_F(TweenTest, ATextTweenTypesTheFieldsOwnText) {
    Load(R"(scene: Test
objects:
  - name: Line
    components:
      - {type: TextField, text: "<i>Hello</i>"}
      - {type: Tween, kind: Text, duration: 0.5, ease: Linear}
)");
    RunUntil(0.25);
    // Half of five letters is 2.5, and only whole characters are shown, so two appear, with the
    // closing tag already in place.
    EXPECT_EQ(Object("Line")->GetComponent<engine::TextField>()->text, "<i>He</i>");
    RunUntil(0.6);
    EXPECT_EQ(Object("Line")->GetComponent<engine::TextField>()->text, "<i>Hello</i>");
}

}  // namespace
