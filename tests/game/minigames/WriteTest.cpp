// The writing game: strokes cut into segments, the pen that reveals them one drag movement at a time
// while the finger stays on it, the teasing sound on a lift mid-stroke, and the celebration and next
// letter after the last segment.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/anim/AnimationController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "game/minigames/BezierSpline.h"
#include "game/minigames/WriteDrawer.h"
#include "game/minigames/WriteLine.h"
#include "game/minigames/WriteManager.h"
#include "game/minigames/WritePanel.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/game/minigames/LearningTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// A straight cubic from `from` to `to` (canvas units, the panel at the screen's centre).
std::string Straight(Vector2 from, Vector2 to) {
    const Vector2 a = from + (to - from) * (1.0f / 3), b = from + (to - from) * (2.0f / 3);
    return fmt::format("[[{}, {}, 0], [{}, {}, 0], [{}, {}, 0], [{}, {}, 0]]", from.x, from.y, a.x, a.y, b.x, b.y,
                       to.x, to.y);
}

// Panels of the first `letters` letters, each with the strokes given (YAML children of the panel);
// praise can be left out.
std::string WriteScene(const std::vector<std::string>& panels, bool praise = true) {
    std::string list, children;
    for (size_t i = 0; i < panels.size(); ++i) {
        const char l = static_cast<char>('A' + i);
        list += fmt::format("{}{{ref: p{}, component: WritePanel}}", i ? ", " : "", l);
        children += fmt::format(R"(          - name: {0}
            id: p{0}
            active: false
            components: [{{type: UIRect, sizeDelta: [800, 400]}}, {{type: WritePanel}}]
            children:
{1})",
                                l, panels[i]);
    }
    return fmt::format(R"(scene: Test
objects:
  - name: Canvas
    components: [{{type: UILayer, scaleMode: ConstantPixelSize}}]
    children:
      - name: Writing
        id: writing
        components:
          - type: WriteManager
            Particles: {{ref: writing/Particles}}
            writeLine: {{ref: segment, component: WriteLine}}
            parentForLines: {{ref: lines}}
            PointButton: {{ref: pen, component: WriteDrawer}}
            writePanels: [{0}]
            beginSound: {{asset: learn/begin}}
            cringSound: {{asset: learn/cring}}
            compliSound: [{1}]
            mockSound: {{asset: learn/mock}}
            strokeSound: {{asset: learn/stroke}}
            Mom: {{ref: writing/Mom, component: AnimationController}}
        children:
{2}          - {{name: Particles, active: false}}
          - {{name: Mom, components: [{{type: AnimationController, controller: {{asset: anim/presenter}}}}]}}
          - name: Segment
            id: segment
            active: false
            components: [{{type: UIRect, pivot: [0, 0.5]}}, {{type: WriteLine, lineRef: {{ref: segment/Line, component: Image}}}}]
            children:
              - {{name: Line, components: [{{type: UIRect}}, {{type: Image, raycastTarget: false}}]}}
          - {{name: Lines, id: lines}}
          - name: Pen
            id: pen
            components: [{{type: UIRect, sizeDelta: [100, 100]}}, {{type: Image}}, {{type: WriteDrawer, writeManager: {{ref: writing, component: WriteManager}}}}]
)",
                       list, praise ? "{asset: learn/well_done}" : "", children);
}

std::string Stroke(const std::string& name, const std::string& points, int frequency, bool loop = false) {
    return fmt::format("              - {{name: {}, components: [{{type: BezierSpline, frequency: {}, loop: {}, points: {}}}]}}\n",
                       name, frequency, loop ? "true" : "false", points);
}

// One horizontal stroke of 400 units cut into four segments of 100 (and the zero-length end).
const std::string kLine = Stroke("Stroke", Straight({-200, 0}, {200, 0}), 5);

class WriteTest : public test::UiTest {
  protected:
    void Start(const std::vector<std::string>& panels, int letter = 0, bool praise = true) {
        test::ResetLearningState();
        GameParent::alphabetIndex = letter;
        test::AddLearnClips({"begin", "cring", "mock", "stroke", "well_done"});
        Load(WriteScene(panels, praise));
        world.RunFrames(1);
        manager = engine::FindObjectOfType<WriteManager>();
        manager->OnComplete.AddListener([this] { ++completions; });
    }
    WritePanel* Panel() const { return manager->CurrentPanel(); }
    WriteDrawer* Pen() const { return manager->PointButton.Get(); }
    static Vector2 Screen(Vector2 canvas) { return {640 + canvas.x, 360 + canvas.y}; }
    Vector2 PenAt() const { return Pen()->transform()->Position().ToVector2(); }
    int Revealed() const {
        int n = 0;
        for (const auto& line : Panel()->lines) n += line->lineRef->gameObject()->ActiveSelf();
        return n;
    }
    // Presses on the pen, then moves the finger `steps` times by `step`, and lifts it when `lift`.
    void Trace(Vector2 step, int steps, bool lift = true) {
        Vector2 at = PenAt();
        Touch(at, engine::TouchPhase::Began);
        for (int i = 0; i < steps; ++i) {
            at += step;
            Touch(at, engine::TouchPhase::Moved);
        }
        if (lift) Touch(at, engine::TouchPhase::Ended);
    }

    WriteManager* manager = nullptr;
    int completions = 0;
};

// Points at even steps of t, each segment reaching the next point: a stroke that does not close ends
// on a segment of no length, a closed one comes back to its start, one of frequency 1 spans it.
TEST_F(WriteTest, StrokesAreCutIntoSegmentsFromEachPointToTheNext) {
    const std::string square = "[[0, 0, 0], [100, 0, 0], [200, 0, 0], [300, 0, 0], [300, 100, 0], [300, 200, 0], "
                               "[300, 300, 0], [200, 300, 0], [100, 300, 0], [0, 300, 0], [0, 200, 0], [0, 100, 0], [0, 0, 0]]";
    struct Case {
        const char* name;
        std::string stroke;
        std::vector<float> ts;  // of the points; the last segment reaches the next step of t (clamped at 1)
        float step;
    };
    const Case cases[] = {
        {"open, 5", Stroke("S", Straight({-200, 0}, {200, 0}), 5), {0, 0.25f, 0.5f, 0.75f, 1}, 0.25f},
        {"loop, 4", Stroke("S", square, 4, true), {0, 0.25f, 0.5f, 0.75f}, 0.25f},
        {"open, 1", Stroke("S", Straight({-200, 0}, {200, 0}), 1), {0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start({c.stroke});
        const auto* spline = GameObject::Find("Canvas/Writing/A/S")->GetComponent<BezierSpline>();
        const auto& lines = Panel()->lines;
        ASSERT_EQ(lines.size(), c.ts.size());
        for (size_t j = 0; j < lines.size(); ++j) {
            const Vector3 from = spline->GetPoint(c.ts[j]), to = spline->GetPoint(c.ts[j] + c.step);
            EXPECT_NEAR((lines[j]->transform()->Position() - from).Magnitude(), 0, 1e-3f) << j;
            EXPECT_NEAR(lines[j]->rectTransform()->Size().x, (to - from).Magnitude(), 1e-3f) << j;
            // The segment's x axis points at the next point.
            if ((to - from).Magnitude() > 0) {
                const Vector3 tip = lines[j]->transform()->TransformPoint({lines[j]->rectTransform()->Size().x, 0, 0});
                EXPECT_NEAR((tip - to).Magnitude(), 0, 0.05f) << j;
            }
            EXPECT_EQ(lines[j]->isSparate, j == 0) << j;
            EXPECT_FALSE(lines[j]->lineRef->gameObject()->ActiveSelf()) << j;
            if (j + 1 < lines.size()) {
                EXPECT_EQ(lines[j]->nextArea.Get(), lines[j + 1]->gameObject()) << j;
            }
        }
    }
    EXPECT_NEAR(Panel()->lines.back()->rectTransform()->Size().x, 400, 1e-3f) << "frequency 1 spans the stroke";
}

// Strokes are traced in hierarchy order whatever their depth; a stroke of frequency 0 is skipped, one
// without a whole curve too (with a warning).
TEST_F(WriteTest, StrokesGoInHierarchyOrderAndEachLaterStrokeStartsAfresh) {
    const std::string nested = "              - name: Group\n                children:\n  " +
                               Stroke("Second", Straight({0, 100}, {0, -100}), 3);
    Start({Stroke("First", Straight({-200, 0}, {200, 0}), 3) + Stroke("Skipped", Straight({0, 0}, {9, 9}), 0) + nested +
           Stroke("Short", "[[0, 0, 0], [1, 1, 0]]", 4) + Stroke("Third", Straight({-100, -100}, {100, -100}), 2)});
    const auto& lines = Panel()->lines;
    ASSERT_EQ(lines.size(), 8u);
    std::vector<bool> starts;
    for (const auto& line : lines) starts.push_back(line->isSparate);
    EXPECT_EQ(starts, (std::vector<bool>{true, false, false, true, false, false, true, false}));
    EXPECT_NEAR(lines[3]->transform()->Position().y, 360 + 100, 1e-3f) << "the second stroke, nested, comes second";
    EXPECT_TRUE(tw.Log().Contains("Short: the stroke has 2 control points"));
}

// The pen reveals the segment it sits on and hops on, one segment per movement, only while the finger is
// over it; a drag that began elsewhere never reaches it.
TEST_F(WriteTest, ThePenRevealsOneSegmentPerMovementWhileTheFingerIsOnIt) {
    Start({kLine, kLine});
    EXPECT_EQ(test::TimesPlayed("begin"), 1);
    EXPECT_NEAR((PenAt() - Screen({-200, 0})).Magnitude(), 0, 1e-3f);
    Touch(Screen({-200, 200}), engine::TouchPhase::Began);  // off the pen
    for (int i = 0; i < 20; ++i) Touch(Screen({-200.0f + 5 * i, 200.0f - 10 * i}), engine::TouchPhase::Moved);
    Touch(Screen({-100, 0}), engine::TouchPhase::Ended);
    EXPECT_EQ(Revealed(), 0);

    Trace({30, 0}, 1, false);
    EXPECT_EQ(Revealed(), 1);
    EXPECT_EQ(Pen()->currentIndex, 1);
    EXPECT_NEAR((PenAt() - Screen({-100, 0})).Magnitude(), 0, 1e-3f);
    Touch(Screen({-170, 0}) + Vector2{0, 80}, engine::TouchPhase::Moved);  // beside the pen: nothing
    EXPECT_EQ(Revealed(), 1);
    Touch(Screen({-110, 0}), engine::TouchPhase::Moved);  // back on it
    EXPECT_EQ(Revealed(), 2);
    Touch(Screen({-110, 0}), engine::TouchPhase::Ended);
}

TEST_F(WriteTest, LiftingMidStrokeTeasesOncePerLiftAndAtAStrokesStartIsSilent) {
    Start({kLine + Stroke("Down", Straight({0, 100}, {0, -100}), 2), kLine});
    Trace({20, 0}, 1);  // the pen is in the middle of the first stroke now
    EXPECT_EQ(test::TimesPlayed("mock"), 1);
    Trace({20, 0}, 1);
    EXPECT_EQ(test::TimesPlayed("mock"), 2);
    Trace({40, 0}, 6);  // to the end of the stroke: the pen waits at the next one's start
    EXPECT_EQ(Pen()->currentIndex, 5);
    EXPECT_TRUE(Panel()->lines[5]->isSparate);
    EXPECT_EQ(test::TimesPlayed("stroke"), 1);
    EXPECT_EQ(test::TimesPlayed("mock"), 2) << "silent at a stroke's start";
}

// A stroke that ends where the next begins: the finger that finished it goes on over the pen, but the
// next stroke waits for a new touch, and the lift after the finished stroke is silent.
TEST_F(WriteTest, TheDragThatFinishesAStrokeDoesNotRunIntoTheNext) {
    Start({Stroke("Down", Straight({-200, 200}, {-200, 0}), 3) + Stroke("Across", Straight({-200, 0}, {200, 0}), 5)});
    Trace({0, -25}, 8, false);  // down to the corner and on
    EXPECT_EQ(Pen()->currentIndex, 3);
    EXPECT_EQ(Revealed(), 3);
    Touch(PenAt() + Vector2{20, 0}, engine::TouchPhase::Moved);
    Touch(PenAt() + Vector2{40, 0}, engine::TouchPhase::Moved);
    EXPECT_EQ(Revealed(), 3) << "the next stroke waits";
    Touch(PenAt() + Vector2{40, 0}, engine::TouchPhase::Ended);
    EXPECT_EQ(test::TimesPlayed("mock"), 0);
    Trace({30, 0}, 2);
    EXPECT_EQ(Revealed(), 5);
}

// Last segment: the chime, applause and sparkles at once; a second later the praise, applause over and
// the next letter's panel with the pen at its start. After Z, completion and Z again, untraced.
TEST_F(WriteTest, AFinishedLetterIsCheeredThenPraisedAndTheNextLetterFollows) {
    Start({Stroke("S", Straight({-200, 0}, {200, 0}), 2), kLine});
    auto* mom = GameObject::Find("Canvas/Writing/Mom")->GetComponent<engine::AnimationController>();
    world.RunSeconds(1.6);
    EXPECT_FALSE(mom->GetBool("Wave")) << "the greeting is over";
    Trace({0, 10}, 1, false);
    EXPECT_EQ(test::TimesPlayed("cring"), 0);
    Touch(PenAt() + Vector2{0, 5}, engine::TouchPhase::Moved);
    const double finished = engine::Time::GameTime();
    EXPECT_TRUE(Pen()->isOver);
    ASSERT_EQ(test::TimesPlayed("cring"), 1);
    EXPECT_NEAR(test::PlayTimes("cring")[0], finished, 0.02);
    EXPECT_TRUE(mom->GetBool("Clap"));
    EXPECT_TRUE(GameObject::Find("Canvas/Writing/Particles"));
    EXPECT_TRUE(tw.Log().Contains("Letter written: A"));
    Touch(PenAt() + Vector2{0, 10}, engine::TouchPhase::Ended);
    EXPECT_EQ(test::TimesPlayed("mock"), 0) << "a finished letter does not tease";
    world.RunSeconds(0.9);
    EXPECT_EQ(test::TimesPlayed("well_done"), 0);
    EXPECT_EQ(GameParent::alphabetIndex, 0);
    world.RunSeconds(0.2);
    EXPECT_EQ(test::TimesPlayed("well_done"), 1);
    EXPECT_FALSE(mom->GetBool("Clap"));
    EXPECT_EQ(GameParent::alphabetIndex, 1);
    EXPECT_FALSE(GameObject::Find("Canvas/Writing/A"));
    EXPECT_EQ(Panel()->lines.size(), 5u);
    EXPECT_FALSE(Pen()->isOver);
    EXPECT_NEAR((PenAt() - Screen({-200, 0})).Magnitude(), 0, 1e-3f);
    world.RunFrames(1);
    EXPECT_EQ(GameObject::Find("Canvas/Writing/Lines")->transform()->ChildCount(), 5) << "A's segments are gone";
}

// "Next" pressed while the finished letter waits for its own step moves on once, not twice.
TEST_F(WriteTest, NextPressedWhileAFinishedLetterWaitsStepsOnce) {
    Start({Stroke("S", Straight({-200, 0}, {200, 0}), 1), kLine, kLine});
    Trace({0, 10}, 2);
    ASSERT_TRUE(tw.Log().Contains("Letter written: A"));
    manager->OnNextButtonClick();
    world.RunSeconds(1.5);
    EXPECT_EQ(GameParent::alphabetIndex, 1);
}

TEST_F(WriteTest, AfterZTheCompletionFiresAndZIsShownAgainUntraced) {
    Start(std::vector<std::string>(26, Stroke("S", Straight({-200, 0}, {200, 0}), 1)), 25);
    Trace({0, 10}, 2);
    world.RunSeconds(1.1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(GameParent::alphabetIndex, 25);
    EXPECT_FALSE(Pen()->isOver);
    EXPECT_EQ(Revealed(), 0);
}

// A panel without strokes, a list shorter than the alphabet and no praise warn; nothing is traced.
TEST_F(WriteTest, MissingStrokesPanelsAndPraiseWarnWithoutStoppingTheGame) {
    Start({"              - {name: Empty}\n", kLine}, 0, false);
    EXPECT_TRUE(tw.Log().Contains("the panel has no stroke to trace"));
    EXPECT_TRUE(tw.Log().Contains("there is no segment to trace"));
    EXPECT_TRUE(Pen()->isOver);
    Trace({20, 0}, 3);
    EXPECT_EQ(test::TimesPlayed("mock"), 0);
    manager->PlayCompliSound();
    EXPECT_TRUE(tw.Log().Contains("compliSound is empty"));
    manager->OnNextButtonClick();
    manager->OnNextButtonClick();
    EXPECT_TRUE(tw.Log().Contains("writePanels has no entry for C (2 entries)"));
}

}  // namespace
