// The touch rig's stick and button: pointers pressed, dragged and released on them through the UI's
// pointer pass steer the virtual axes and hold the virtual button, and let go of them however the hold
// ends, without overwriting what other sources set.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/TouchButton.h"
#include "engine/ui/TouchStick.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIRect.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Input;
using engine::TouchPhase;
using engine::Vector2;

// Holds the scene and the pointers that the tests below share. The stick covers 20..220 on both
// axes, so its centre is (120, 120), and its radius of 50 is much smaller than its 200-pixel
// rectangle. A press can therefore land on the stick and still be beyond full deflection.
class TouchRigTest : public test::UiTest {
  protected:
    TouchRigTest() {
        Load(R"(scene: Test
objects:
  - name: Canvas
    id: canvas
    components: [{type: UILayer, scaleMode: ConstantPixelSize}]
    children:
      - name: Stick
        components:
          - {type: UIRect, anchorMin: [0, 0], anchorMax: [0, 0], pivot: [0, 0], anchoredPosition: [20, 20], sizeDelta: [200, 200]}
          - {type: Image}
          - {type: TouchStick, radius: 50, knob: {ref: canvas/Stick/Knob, component: UIRect}}
        children:
          - name: Knob
            components:
              - {type: UIRect, sizeDelta: [40, 40]}
              - {type: Image}
      - name: Jump
        components:
          - {type: UIRect, anchorMin: [1, 0], anchorMax: [1, 0], pivot: [1, 0], sizeDelta: [100, 100]}
          - {type: Image}
          - {type: TouchButton}
)");
        stick = Object("Canvas/Stick")->GetComponent<engine::TouchStick>();
        knob = Object("Canvas/Stick/Knob")->GetComponent<engine::UIRect>();
        jump = Object("Canvas/Jump")->GetComponent<engine::TouchButton>();
        centre = Centre("Canvas/Stick");
    }
    // Reads the axes under their default names, so it does not see a stick whose axis names were
    // changed.
    static Vector2 Axes() { return {Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")}; }

    engine::TouchStick* stick;
    engine::UIRect* knob;
    engine::TouchButton* jump;
    Vector2 centre;
};

// Compares with a tolerance because the clamped cases involve a square root. The label tells which
// check failed, since several run for each case.
void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

TEST_F(TouchRigTest, DraggingSteersTheAxesByTheOffsetClampedToTheRadiusAndReleaseReturnsToZero) {
    struct Case {
        Vector2 offset;  ///< screen pixels from the stick's centre
        Vector2 axes;
        Vector2 knob;
    };
    const float d = 0.70710678f;
    // The axes are the offset divided by the radius of 50, cut to length 1, and the knob sits at
    // the axes times the radius. (-30, -40) has length 50 and just reaches the rim. (100, 100) has
    // length 141.4 and keeps its direction, giving 0.7071 on each axis and a knob at 35.36.
    const Case cases[] = {
        {{25, 0}, {0.5f, 0}, {25, 0}},
        {{0, 50}, {0, 1}, {0, 50}},
        {{-30, -40}, {-0.6f, -0.8f}, {-30, -40}},
        {{200, 0}, {1, 0}, {50, 0}},
        {{100, 100}, {d, d}, {50 * d, 50 * d}},
        {{0, -90}, {0, -1}, {0, -50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset.x << ", " << c.offset.y);
        // Pressing at the centre gives zero axes, so whatever is read after the move comes from
        // the offset alone.
        Touch(centre, TouchPhase::Began);
        EXPECT_TRUE(stick->IsHeld());
        ExpectNear(Axes(), {0, 0}, "pressed at the centre");
        // The offset of 200 leaves the stick's rectangle, which ends 100 pixels from the centre.
        // The stick still follows, because the pointer that pressed it keeps it.
        Touch(centre + c.offset, TouchPhase::Moved);
        ExpectNear(Axes(), c.axes, "axes");
        ExpectNear(stick->Value(), c.axes, "value");
        ExpectNear(knob->AnchoredPosition(), c.knob, "knob");
        Touch(centre + c.offset, TouchPhase::Ended);
        EXPECT_FALSE(stick->IsHeld());
        ExpectNear(Axes(), {0, 0}, "released");
        ExpectNear(knob->AnchoredPosition(), {0, 0}, "knob back");
    }
}

// Before the pointer has moved far enough to drag, the press point already steers.
TEST_F(TouchRigTest, APressOffTheCentreSteersAtOnce) {
    Touch(centre + Vector2{-20, 10}, TouchPhase::Began);
    ExpectNear(Axes(), {-0.4f, 0.2f}, "pressed");
}

TEST_F(TouchRigTest, OtherSourcesKeepTheAxesWhileTheStickIsNotHeld) {
    Input::Get().SetAxis("Vertical", 0.7f);
    tw.Frames(2);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.7f) << "an idle stick writes nothing";
    // While held this drag steers Vertical away from the 0.7 set above, and the release puts 0
    // there, not the earlier value.
    Drag(centre, centre + Vector2{0, 40});
    EXPECT_EQ(Input::GetAxis("Vertical"), 0) << "the release writes 0 once";
    Input::Get().SetAxis("Vertical", -0.3f);
    // Two frames pass so that a stick writing its idle 0 on every frame would be caught replacing
    // the -0.3.
    tw.Frames(2);
    EXPECT_EQ(Input::GetAxis("Vertical"), -0.3f);
}

TEST_F(TouchRigTest, NamedAxesAndAZeroRadius) {
    stick->horizontalAxis = "Steer";
    stick->verticalAxis = "Throttle";
    Touch(centre, TouchPhase::Began);
    Touch(centre + Vector2{25, 25}, TouchPhase::Moved);
    EXPECT_NEAR(Input::GetAxis("Steer"), 0.5f, 1e-4f);
    EXPECT_NEAR(Input::GetAxis("Throttle"), 0.5f, 1e-4f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    // The release ends the first hold before the radius changes, so the second half starts from a
    // new press.
    Touch(centre, TouchPhase::Ended);

    // With no radius the offset cannot be divided by it. The expected result is zero on both axes
    // and a knob that stays put, not an infinite or undefined value.
    stick->radius = 0;
    Touch(centre, TouchPhase::Began);
    Touch(centre + Vector2{25, 25}, TouchPhase::Moved);
    ExpectNear({Input::GetAxis("Steer"), Input::GetAxis("Throttle")}, {0, 0}, "no reach, no steering");
    ExpectNear(knob->AnchoredPosition(), {0, 0}, "knob stays");
}

// However the hold ends, the axes go back to 0 once, and the pointer's later release changes nothing.
TEST_F(TouchRigTest, DisablingDestroyingOrSwitchingOffInteractionWhileHeldLetsGo) {
    // Holds the stick fully up, runs the given ending and checks that the axis fell to 0. Then it
    // plays another source by setting 0.25 and lifts the finger: a stick that still thought itself
    // held would write 0 over it. A failed ASSERT leaves just this lambda, and the endings after
    // it still run.
    const auto holdThenEnd = [&](const char* how, const std::function<void()>& end) {
        SCOPED_TRACE(how);
        Touch(centre, TouchPhase::Began);
        Touch(centre + Vector2{0, 50}, TouchPhase::Moved);
        ASSERT_EQ(Input::GetAxis("Vertical"), 1);
        end();
        EXPECT_EQ(Input::GetAxis("Vertical"), 0);
        Input::Get().SetAxis("Vertical", 0.25f);
        Touch(centre + Vector2{0, 50}, TouchPhase::Ended);
        EXPECT_EQ(Input::GetAxis("Vertical"), 0.25f);
    };
    holdThenEnd("disabled", [&] { stick->SetEnabled(false); });
    // The stick must be enabled again before the next hold can start. The knob was already put
    // back when the hold ended.
    stick->SetEnabled(true);
    ExpectNear(knob->AnchoredPosition(), {0, 0}, "knob back");
    holdThenEnd("object deactivated", [&] { stick->gameObject()->SetActive(false); });
    stick->gameObject()->SetActive(true);
    auto* group = stick->gameObject()->AddComponent<engine::UIGroup>();
    // Changing the group's flag makes no call to the stick, so the ending also moves the pointer,
    // which gives the stick the occasion to notice that it may no longer be used.
    holdThenEnd("group not interactable", [&] {
        group->interactable = false;
        Touch(centre + Vector2{30, 0}, TouchPhase::Moved);
    });
    // The group still forbids interaction and would refuse the next press, so it is removed at
    // once.
    engine::Object::DestroyImmediate(group);
    // Destroying comes last because the stick pointer is dangling afterwards. The checks that
    // follow the ending read nothing but the input axes.
    holdThenEnd("destroyed", [&] { engine::Object::DestroyImmediate(stick); });
}

TEST_F(TouchRigTest, AStickInANonInteractableOrNonBlockingGroupIgnoresPresses) {
    auto* group = Object("Canvas")->AddComponent<engine::UIGroup>();
    // The two rounds block the stick in different ways. First the group is not interactable but
    // still catches the pointer, then it is interactable but lets the pointer pass through. One
    // flag is enough each time, and the group on the canvas applies to the stick below it.
    for (const bool interactable : {false, true}) {
        group->interactable = interactable;
        group->blocksRaycasts = !interactable;
        Drag(centre, centre + Vector2{0, 40}, 1);
        EXPECT_FALSE(stick->IsHeld());
        EXPECT_EQ(Input::GetAxis("Vertical"), 0);
    }
}

// A second finger pressed on a held stick is ignored; the first keeps steering and its release lets go.
TEST_F(TouchRigTest, TheFirstPointerKeepsTheStick) {
    // Events are built by hand and given straight to the stick, which allows two pointer ids on it
    // at once. The first is half the radius up, giving (0, 0.5). The second would give (-1, 0) if
    // it were followed.
    engine::PointerEvent first;
    first.pointerId = 0;
    first.position = centre + Vector2{0, 25};
    engine::PointerEvent second = first;
    second.pointerId = 1;
    second.position = centre + Vector2{-50, 0};
    stick->OnPress(first);
    stick->OnPress(second);
    stick->OnDragMove(second);
    ExpectNear(Axes(), {0, 0.5f}, "the first finger steers");
    // A release is matched by pointer id, so the second finger lifting leaves the first one's hold
    // in place.
    stick->OnRelease(second);
    EXPECT_TRUE(stick->IsHeld());
    stick->OnRelease(first);
    EXPECT_FALSE(stick->IsHeld());
    ExpectNear(Axes(), {0, 0}, "released");
}

// Reads the button each frame, as the player's input does.
class ButtonWatcher : public engine::Behaviour {
  public:
    // Adding the results as 0 or 1 counts the frames in which the button went down or up, so an
    // edge reported for two frames in a row would show as 2.
    void Update() override {
        downs += Input::GetButtonDown("Jump");
        ups += Input::GetButtonUp("Jump");
        held = Input::GetButton("Jump");
    }
    int downs = 0;
    int ups = 0;
    bool held = false;
};

TEST_F(TouchRigTest, TheButtonIsHeldWhileThePointerIsDownAndPressedOnlyOnTheFirstFrame) {
    auto* watcher = Object("Canvas")->AddComponent<ButtonWatcher>();
    // The button covers 1180..1280 × 0..100, so its centre is (1230, 50) and the slide to x = 1260
    // below stays on it.
    const Vector2 on = Centre("Canvas/Jump");
    Touch(on, TouchPhase::Began);
    EXPECT_EQ(watcher->downs, 1);
    EXPECT_TRUE(watcher->held);
    // A still finger and a moving one both pass through further frames, which would raise the
    // count if the press were reported again.
    Touch(on, TouchPhase::Stationary);
    Touch(on + Vector2{30, 0}, TouchPhase::Moved);
    EXPECT_EQ(watcher->downs, 1);
    EXPECT_TRUE(watcher->held) << "sliding on the button keeps it";
    EXPECT_EQ(watcher->ups, 0);
    Touch(on, TouchPhase::Ended);
    EXPECT_EQ(watcher->ups, 1);
    EXPECT_FALSE(watcher->held);
}

TEST_F(TouchRigTest, TheButtonLetsGoWhenDisabledAndIgnoresPressesWhileNotInteractable) {
    const Vector2 on = Centre("Canvas/Jump");
    Touch(on, TouchPhase::Began);
    // Disabling ends the hold while the finger is still down, and the release that follows finds
    // nothing to let go of.
    jump->SetEnabled(false);
    EXPECT_FALSE(Input::GetButton("Jump"));
    Touch(on, TouchPhase::Ended);
    // The button is enabled again first, so that the interactable flag alone decides about the
    // tap.
    jump->SetEnabled(true);
    jump->interactable = false;
    Tap(on);
    EXPECT_FALSE(Input::GetButton("Jump"));
    EXPECT_FALSE(jump->IsHeld());
}

}  // namespace
