// The input script's trace step: a finger or the mouse follows screen points, Bézier control points or
// an object's curve, frame by frame at the speed asked for, and the UI sees one press, a drag along the
// path and one release at its end.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/InputScript.h"
#include "engine/math/Scalar.h"
#include "engine/ui/TracedCurve.h"
#include "engine/ui/UiInputActions.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::InputScript;
using engine::Vector2;
using engine::Vector3;

constexpr const char* kScene = R"(scene: Test
objects:
  - name: Canvas
    components: [{type: UILayer, scaleMode: ConstantPixelSize}]
    children:
      - name: Pad
        components:
          - {type: UIRect, anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [0, 0]}
          - {type: Image}
      - name: Arc
        components: [{type: UIRect, sizeDelta: [0, 0]}]
)";

// A half circle of radius 200 around the screen point (640, 200), from its left end over the top.
class Arc : public engine::Behaviour, public engine::TracedCurve {
  public:
    Vector3 CurvePoint(float t) const override {
        const float a = engine::kPi * (1 - t);
        return {640 + 200 * std::cos(a), 200 + 200 * std::sin(a), 0};
    }
};

// Every drag movement the pad hears, and whether the press and release came.
class Pad : public test::PointerRecorder {
  public:
    using PointerRecorder::PointerRecorder;
    void OnDragMove(const engine::PointerEvent& e) override { moves.push_back(e.position); }
    std::vector<Vector2> moves;
};

class TraceActionTest : public test::UiTest {
  protected:
    TraceActionTest() {
        engine::RegisterUiInputActions(world);
        Load(kScene);
        Object("Canvas/Arc")->AddComponent<Arc>();
        pad = Object("Canvas/Pad")->AddComponent<Pad>(&events);
    }
    // Runs until the script is done; the frames that took.
    int RunToEnd() {
        int frames = 0;
        while (!world.Service<InputScript>().Finished() && frames < 2000) {
            world.RunFrames(1);
            ++frames;
        }
        return frames;
    }
    Pad* pad = nullptr;
};

// A straight 400-pixel path at 400 pixels a second takes a second of frames, each move a sixtieth of it
// further along, with the finger and with the mouse alike.
TEST_F(TraceActionTest, FollowsPointsAtTheSpeedAsked) {
    for (const char* with : {"touch", "pointer"}) {
        SCOPED_TRACE(with);
        events.clear();
        pad->moves.clear();
        ASSERT_TRUE(Script(std::string("- trace: {points: [[100, 300], [300, 300], [300, 500]], speed: 400, with: ") +
                           with + "}\n")
                        .empty());
        const int frames = RunToEnd();
        EXPECT_NEAR(frames, 60, 2);
        EXPECT_EQ(EventsWithoutMoves(),
                  (std::vector<std::string>{"Pad:Press", "Pad:DragStart", "Pad:Release", "Pad:Drop", "Pad:DragStop"}));
        ASSERT_GT(pad->moves.size(), 50u);
        for (size_t i = 1; i < pad->moves.size(); ++i) {
            const Vector2 p = pad->moves[i];
            EXPECT_TRUE(std::abs(p.y - 300) < 0.01f || std::abs(p.x - 300) < 0.01f) << p.x << ", " << p.y;
            EXPECT_LE((p - pad->moves[i - 1]).Magnitude(), 400.0f / 60 + 0.5f);
        }
        EXPECT_EQ(pad->last.position, Vector2(300, 500)) << "it lifts at the path's end";
        EXPECT_TRUE(world.Service<InputScript>().Problems().empty());
    }
}

// Control points and an object's curve are walked along the curve itself, start to end.
TEST_F(TraceActionTest, FollowsASplineOrAnObjectsCurve) {
    struct Case {
        const char* spline;
        Vector2 end;
    };
    for (const Case& c : {Case{"[[100, 100], [100, 400], [500, 400], [500, 100]]", {500, 100}},
                          Case{"Canvas/Arc", {840, 200}}}) {
        SCOPED_TRACE(c.spline);
        pad->moves.clear();
        ASSERT_TRUE(Script(std::string("- trace: {spline: ") + c.spline + ", speed: 900}\n").empty());
        RunToEnd();
        ASSERT_GT(pad->moves.size(), 20u);
        EXPECT_NEAR(pad->last.position.x, c.end.x, 0.01f);
        EXPECT_NEAR(pad->last.position.y, c.end.y, 0.01f);
        if (std::string(c.spline) == "Canvas/Arc")
            for (Vector2 p : pad->moves) EXPECT_NEAR((p - Vector2(640, 200)).Magnitude(), 200, 1.0f);
        else
            for (Vector2 p : pad->moves) EXPECT_GT(p.y, 100 - 0.01f) << "a curve that bulges up, not a line";
    }
}

TEST_F(TraceActionTest, StepsThatCannotRunSayWhy) {
    ExpectEachStepRefused({
        {"trace: Canvas/Arc", "trace needs {points: ...} or {spline: ...}"},
        {"trace: {points: [[0, 0]], spline: Canvas/Arc}", "either points"},
        {"trace: {points: [[0, 0], [1]]}", "each point is [x, y]"},
        {"trace: {spline: [[0, 0], [1, 1], [2, 2], [3, 3], [4, 4]]}", "5 control points"},
        {"trace: {spline: Canvas/Pad}", "\"Canvas/Pad\" has no curve to follow"},
        {"trace: {spline: Canvas/Missing}", "no active object \"Canvas/Missing\""},
        {"trace: {points: [[0, 0]], speed: 0}", "speed: must be a number of pixels per second above 0"},
        {"trace: {points: [[0, 0]], with: foot}", "with: must be touch or pointer"},
        {"trace: {points: [[0, 0]], pace: 3}", "unknown \"pace\""},
    });
}

}  // namespace
