/*
 * Runs input scripts of click, drag, hold and test button steps against a small canvas and checks
 * what the UI received. Script hands over the steps, the world's frames carry them out, and the
 * results show as pings on a probe wired to the button, as recorded pointer events, or as the
 * script's problems and log warnings. The scripts therefore have no effect until frames are run.
 * Test buttons, shown anew every frame by a panel, are reached both by script and by direct taps.
 */
#include <gtest/gtest.h>


#include "engine/core/Transform.h"

#include "engine/input/InputScript.h"
#include "engine/ui/TestButtons.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UiInputActions.h"
#include "tests/engine/core/Probe.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::InputScript;

// Outside has a rectangle and an image but no canvas above it, which one of the refused steps
// relies on. The tile carries a UIGroup so that it can stop catching the pointer during a drag.
constexpr const char* kScene = R"(scene: Test
objects:
  - name: Counter
    id: counter
    components: [{type: Test.Probe}]
  - name: Outside
    components: [{type: UIRect}, {type: Image}]
  - name: Canvas
    components: [{type: UILayer}]
    children:
      - name: Next
        components:
          - {type: UIRect, anchorMin: [1, 0], anchorMax: [1, 0], pivot: [1, 0], sizeDelta: [160, 60]}
          - {type: Image}
          - type: Button
            onClick: [{target: counter, call: Test.Probe.Ping}]
      - name: Tiles
        components: [{type: UIRect, anchoredPosition: [-300, 0], sizeDelta: [300, 100]}, {type: HorizontalLayoutGroup}]
        children:
          - name: Alphabet A
            components: [{type: UIRect, sizeDelta: [80, 80]}, {type: Image}, {type: UIGroup}]
      - name: Slots
        components: [{type: UIRect, anchoredPosition: [300, 0], sizeDelta: [300, 100]}]
        children:
          - name: Dropzone A
            components: [{type: UIRect, sizeDelta: [90, 90]}, {type: Image}]
)";

class UiInputActionsTest : public test::UiTest {
  protected:
    // The scene names Test.Probe as a component and as a call target, so the type must be
    // registered before the scene loads.
    UiInputActionsTest() {
        test::Probe::EnsureRegistered();
        engine::RegisterUiInputActions(world);
        Load(kScene);
    }
    int Pings() { return Object("Counter")->GetComponent<test::Probe>()->pings; }
};

TEST_F(UiInputActionsTest, ClickPressesAndReleasesOverTheButton) {
    ASSERT_TRUE(Script("- at: 0.1\n  click: Canvas/Next\n").empty());
    // Half a second of frames, well past the step's start at 0.1.
    world.RunFrames(30);
    EXPECT_EQ(Pings(), 1);
    EXPECT_TRUE(world.Service<InputScript>().Finished());
    EXPECT_TRUE(world.Service<InputScript>().Problems().empty());
}

// A tile that, like the quiz's letter tiles, follows the pointer and lets it through to the slot below.
class Tile : public test::PointerRecorder {
  public:
    using PointerRecorder::PointerRecorder;
    // The tile would otherwise lie under the pointer and catch the drop itself. Moving it from
    // Tiles up to the canvas also takes it out of the layout group, which arranges its own
    // children. The recorder is called last so that the start is still logged.
    void OnDragStart(const engine::PointerEvent& e) override {
        GetComponent<engine::UIGroup>()->blocksRaycasts = false;
        transform()->SetParent(transform()->Parent()->Parent());
        PointerRecorder::OnDragStart(e);
    }
    // The recorder is not called here, so no moves show up in the exact event list compared below.
    void OnDragMove(const engine::PointerEvent& e) override {
        transform()->SetPosition(engine::Vector3(e.position));
    }
};

TEST_F(UiInputActionsTest, DragCarriesTheObjectOntoTheTarget) {
    Object("Canvas/Tiles/Alphabet A")->AddComponent<Tile>(&events);
    auto* slot = Record("Canvas/Slots/Dropzone A");
    ASSERT_TRUE(Script("- drag: {object: Canvas/Tiles/Alphabet A, to: Canvas/Slots/Dropzone A}\n").empty());
    world.RunFrames(30);
    // The order is part of the check: the slot hears the drop after the tile's release and before
    // the tile's drag stops.
    EXPECT_EQ(events,
              (std::vector<std::string>{"Alphabet A:Press", "Alphabet A:DragStart", "Alphabet A:Release",
                                        "Dropzone A:Drop", "Alphabet A:DragStop"}));
    ASSERT_NE(slot->last.dragged, nullptr);
    EXPECT_EQ(slot->last.dragged->Name(), "Alphabet A");
    EXPECT_TRUE(world.Service<InputScript>().Problems().empty());
}

TEST_F(UiInputActionsTest, HoldKeepsThePointerDownForItsSeconds) {
    ASSERT_TRUE(Script("- hold: {object: Canvas/Next, seconds: 0.5}\n").empty());
    // The two checks lie on either side of the half second, at 0.45 and 0.55. The click is counted
    // when the pointer goes up, not when it goes down.
    world.RunSeconds(0.45);
    EXPECT_EQ(Pings(), 0) << "still held";
    world.RunSeconds(0.1);
    EXPECT_EQ(Pings(), 1) << "let go over the button: a click";
    EXPECT_TRUE(world.Service<InputScript>().Problems().empty());
}

TEST_F(UiInputActionsTest, StepsThatCannotRunNameTheObject) {
    // Click takes a bare path while drag and hold take a map, so a map given to click is refused.
    // So are a drag without a target and a hold without seconds.
    ExpectEachStepRefused({
        {"click: Canvas/Missing", "no active object \"Canvas/Missing\""},
        {"click: Outside", "\"Outside\" is not inside a UILayer"},
        {"click: {object: Canvas/Next}", "click needs an object path"},
        {"drag: {object: Canvas/Next}", "drag to: needs an object path"},
        {"hold: {object: Canvas/Next}", "hold needs {object: path, seconds: number from 0}"},
        {"testButton: Nowhere", "no test button \"Nowhere\" was shown in the last frame"},
    });
}

TEST_F(UiInputActionsTest, AClickOnACoveredButtonWarnsWhatItMeets) {
    // The button no longer catches the pointer and nothing lies behind it. The object exists on a
    // canvas, so the step is still carried out, and the mismatch is reported in the log instead of
    // being refused.
    Object("Canvas/Next")->AddComponent<engine::UIGroup>()->blocksRaycasts = false;
    ASSERT_TRUE(Script("- click: Canvas/Next\n").empty());
    world.RunFrames(3);
    EXPECT_EQ(Pings(), 0);
    EXPECT_TRUE(tw.Log().Contains("meets no raycast target rather than \"Canvas/Next\""));
}

// Shows a test button every frame and counts the frames in which it reports a click.
class Panel : public engine::Behaviour {
  public:
    // A test button exists just for the frame that asks for it, so it must be asked for on each
    // update. The same call draws it in and reports the click.
    void Update() override {
        if (engine::TestButtons::Button({700, 150, 500, 70}, "Show_Ads")) ++clicks;
    }
    int clicks = 0;
};

TEST_F(UiInputActionsTest, TestButtonsAreClickedByLabelOrByPointer) {
    auto* panel = Object("Counter")->AddComponent<Panel>();
    ASSERT_TRUE(Script("- at: 0.05\n  testButton: Show_Ads\n").empty());
    world.RunFrames(10);
    EXPECT_EQ(panel->clicks, 1);
    // The panel has shown the button in many frames by now. One entry means the list covers the
    // last frame and does not grow.
    ASSERT_EQ(engine::TestButtons::Get().LastFrame().size(), 1u);
    EXPECT_EQ(engine::TestButtons::Get().LastFrame()[0].label, "Show_Ads");

    // 150 to 220 pixels from the top of a 720-pixel screen.
    Tap({950, 720 - 185});
    world.RunFrames(1);
    EXPECT_EQ(panel->clicks, 2);
    // 300 pixels from the top is below the button's lower edge at 220, so the count stays at 2.
    Tap({950, 720 - 300});
    world.RunFrames(1);
    EXPECT_EQ(panel->clicks, 2);
}

TEST_F(UiInputActionsTest, APointerOnATestButtonDoesNotReachTheCanvasBelow) {
    auto* panel = Object("Counter")->AddComponent<Panel>();
    const engine::Vector2 under{950, 720 - 185};
    auto* rect = Object("Canvas/Next")->GetComponent<engine::UIRect>();
    // Anchoring the centre to the lower left corner makes the anchored position equal to the
    // screen point. The assertion after the next frame confirms that both buttons really share it,
    // since otherwise the missing ping would prove nothing.
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->pivot = {0.5f, 0.5f};
    rect->SetAnchoredPosition(under);
    // This frame also shows the test button once before the tap, so its area is known when the
    // pointer arrives.
    world.RunFrames(1);
    ASSERT_EQ(Centre("Canvas/Next"), under);
    Tap(under);
    world.RunFrames(1);
    EXPECT_EQ(panel->clicks, 1);
    EXPECT_EQ(Pings(), 0);
}

}  // namespace
