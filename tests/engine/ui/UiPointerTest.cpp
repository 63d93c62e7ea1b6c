/*
 * Checks which object a pointer reaches and which events follow, on small YAML scenes. The first
 * tests ask the UI system directly through a raycast; the later ones feed touches a frame at a
 * time and then compare a shared event log or a probe's click counter. Positions are written
 * relative to 640, 360, the screen centre, where a rectangle without an offset lies. The canvases
 * use constant pixel size, so sizes in the scenes can be compared directly with those positions.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/core/Probe.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector2;

// Base for the pointer tests. Its constructor registers the probe component before a scene is
// loaded, because the button scene names that type and calls a method on it.
class UiPointerTest : public test::UiTest {
  protected:
    UiPointerTest() { test::Probe::EnsureRegistered(); }
    // Lays out first, since no frame has to run between a change to the scene and the query. The
    // result is a path rather than a pointer, so a failure names the object that was hit, and a
    // miss can be compared like a hit.
    std::string HitAt(Vector2 at) {
        engine::UiSystem::Get().LayOut();
        GameObject* hit = engine::UiSystem::Get().Raycast(at);
        return hit ? hit->Path() : "nothing";
    }
};

// Back and Front overlap in the middle of the screen; Front's child Badge sits on Front's right half.
constexpr const char* kOverlap = R"(scene: Test
objects:
  - name: Low
    components: [{type: UILayer, scaleMode: ConstantPixelSize, sortingOrder: 5}]
    children:
      - name: Back
        components: [{type: UIRect, sizeDelta: [400, 400]}, {type: Image}]
        children:
          - name: Label
            components: [{type: UIRect, sizeDelta: [400, 400]}, {type: TextField, raycastTarget: false}]
      - name: Front
        components: [{type: UIRect, sizeDelta: [200, 200]}, {type: Image}]
        children:
          - name: Badge
            components: [{type: UIRect, anchoredPosition: [50, 0], sizeDelta: [100, 200]}, {type: Image}]
  - name: High
    components: [{type: UILayer, scaleMode: ConstantPixelSize, sortingOrder: 10}]
    children:
      - name: Popup
        components: [{type: UIRect, anchoredPosition: [0, 150], sizeDelta: [100, 100]}, {type: Image}]
  - name: AlsoHigh
    components: [{type: UILayer, scaleMode: ConstantPixelSize, sortingOrder: 10}]
    children:
      - name: Corner
        components: [{type: UIRect, anchoredPosition: [40, 150], sizeDelta: [100, 100]}, {type: Image}]
)";

TEST_F(UiPointerTest, TheTopmostRaycastTargetTakesThePointer) {
    Load(kOverlap);
    struct Case {
        Vector2 at;
        const char* hit;
    };
    // Back spans x 440 to 840, Front 540 to 740 and Badge 640 to 740, so each of the first three
    // points adds one more candidate. Popup spans 590 to 690 and Corner 630 to 730 on the row at y
    // 510: x 610 lies in Popup only, while 670 lies in both and has to be decided by the canvas
    // order.
    const Case cases[] = {
        {{640 - 150, 360}, "Low/Back"},              // only Back there; its label is no raycast target
        {{640 - 50, 360}, "Low/Front"},              // a later sibling is on top of an earlier one
        {{640 + 50, 360}, "Low/Front/Badge"},        // a child is on top of its parent
        {{640 - 30, 360 + 150}, "High/Popup"},       // a higher sorting order wins over hierarchy order
        {{640 + 30, 360 + 150}, "AlsoHigh/Corner"},  // with equal orders, the canvas enabled later
        {{100, 100}, "nothing"},
    };
    for (const Case& c : cases) EXPECT_EQ(HitAt(c.at), c.hit) << c.at.x << "," << c.at.y;
}

// The three steps build on each other in one scene: the first group stays in force while the
// second is added, and is switched off last.
TEST_F(UiPointerTest, AGroupThatDoesNotBlockLetsThePointerThroughItsSubtree) {
    Load(kOverlap);
    auto* group = Object("Low/Front")->AddComponent<engine::UIGroup>();
    group->blocksRaycasts = false;
    // The point at x 690 lies in Badge, Front and Back. The group sits on Front alone, yet Badge
    // is skipped as well, which leaves Back.
    EXPECT_EQ(HitAt({640 + 50, 360}), "Low/Back");
    // A group below that ignores its parents blocks again.
    auto* own = Object("Low/Front/Badge")->AddComponent<engine::UIGroup>();
    own->ignoreParentGroups = true;
    EXPECT_EQ(HitAt({640 + 50, 360}), "Low/Front/Badge");
    // A disabled group no longer counts, so Front takes the pointer again although blocksRaycasts
    // is still false. The point at x 590 avoids Badge, whose own group would otherwise answer.
    group->SetEnabled(false);
    EXPECT_EQ(HitAt({640 - 50, 360}), "Low/Front");
}

// Ok covers x 540 to 740 and y 320 to 400 inside a panel from x 340 to 940. Its label has the same
// size, so a touch on the button also lies on the text. The click list finds the probe by the id
// counter, not by its path.
constexpr const char* kButtons = R"(scene: Test
objects:
  - name: Counter
    id: counter
    components: [{type: Test.Probe}]
  - name: Canvas
    components: [{type: UILayer, scaleMode: ConstantPixelSize}]
    children:
      - name: Panel
        components: [{type: UIRect, sizeDelta: [600, 300]}, {type: Image}]
        children:
          - name: Ok
            components:
              - {type: UIRect, sizeDelta: [200, 80]}
              - {type: Image}
              - type: Button
                onClick: [{target: counter, call: Test.Probe.Ping}]
            children:
              - name: Text
                components: [{type: UIRect, sizeDelta: [200, 80]}, {type: TextField, text: OK}]
)";

// Loads the button scene before each test. The helpers look their objects up on every call instead
// of keeping pointers, so they stay usable when a test loads the scene again.
class ButtonTest : public UiPointerTest {
  protected:
    void SetUp() override { Load(kButtons); }
    int Pings() { return Object("Counter")->GetComponent<test::Probe>()->pings; }
    engine::Button* Ok() { return Object("Canvas/Panel/Ok")->GetComponent<engine::Button>(); }
};

// The press has to travel from the label up to the button, and the click counts only on release.
// The stationary frame in between must not disturb the press.
TEST_F(ButtonTest, OneClickRunsTheListOnceEvenThroughItsLabel) {
    const Vector2 at = Centre("Canvas/Panel/Ok");
    Touch(at, engine::TouchPhase::Began);
    EXPECT_TRUE(Ok()->IsPressed());
    EXPECT_EQ(Pings(), 0) << "a press alone is no click";
    Touch(at, engine::TouchPhase::Stationary);
    Touch(at, engine::TouchPhase::Ended);
    EXPECT_EQ(Pings(), 1);
    EXPECT_FALSE(Ok()->IsPressed());
    // Further frames without new touches must not repeat the click.
    world.RunFrames(3);
    EXPECT_EQ(Pings(), 1);
}

// Covers both halves of a click separately. The first release at x 890 is off the button but still
// on the panel; the second gesture starts on empty screen and ends on the button. Neither may
// count.
TEST_F(ButtonTest, ReleasingAwayFromTheButtonIsNoClick) {
    Touch(Centre("Canvas/Panel/Ok"), engine::TouchPhase::Began);
    Touch({640 + 250, 360}, engine::TouchPhase::Ended);
    Touch({100, 100}, engine::TouchPhase::Began);
    Touch(Centre("Canvas/Panel/Ok"), engine::TouchPhase::Ended);
    EXPECT_EQ(Pings(), 0);
}

TEST_F(ButtonTest, ADisabledOrNonInteractableButtonDoesNotClickAndStillBlocks) {
    struct Case {
        const char* name;
        void (*change)(GameObject& ok);
    };
    // Each change takes the loaded button and disables it in a different way. The last one puts a
    // group on the panel, the button's parent, to show that the state is inherited.
    const Case cases[] = {
        {"button disabled", [](GameObject& ok) { ok.GetComponent<engine::Button>()->SetEnabled(false); }},
        {"not interactable", [](GameObject& ok) { ok.GetComponent<engine::Button>()->interactable = false; }},
        {"group above not interactable",
         [](GameObject& ok) {
             ok.transform()->Parent()->gameObject()->AddComponent<engine::UIGroup>()->interactable = false;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh scene, so a change made for one does not carry over to the
        // next. The log belongs to the fixture and has to be emptied separately.
        tw.LoadSceneText(kButtons);
        events.clear();
        GameObject& ok = *Object("Canvas/Panel/Ok");
        ok.transform()->Parent()->gameObject()->AddComponent<test::PointerRecorder>(&events);
        c.change(ok);
        Tap(Centre("Canvas/Panel/Ok"));
        EXPECT_EQ(Pings(), 0);
        EXPECT_FALSE(ok.GetComponent<engine::Button>()->IsPressed());
        // A button that is merely not interactable still consumes the pointer, so the recorder on
        // the panel stays silent. For a disabled component nothing is claimed about what the panel
        // hears.
        if (ok.GetComponent<engine::Button>()->Enabled()) {
            EXPECT_TRUE(events.empty()) << "the panel behind a button that handles the pointer hears nothing";
        }
    }
}

// Tile starts centred at x 340 and Slot at 940. Row has no image, so the slot and the tile are the
// only things here to hit. Tile carries the group that the dragging component switches.
constexpr const char* kDragScene = R"(scene: Test
objects:
  - name: Canvas
    components: [{type: UILayer, scaleMode: ConstantPixelSize}]
    children:
      - name: Slot
        components: [{type: UIRect, anchoredPosition: [300, 0], sizeDelta: [120, 120]}, {type: Image}]
      - name: Row
        components: [{type: UIRect, anchoredPosition: [-300, 0], sizeDelta: [300, 120]}]
        children:
          - name: Tile
            components: [{type: UIRect, sizeDelta: [100, 100]}, {type: Image}, {type: UIGroup}]
)";

// A tile that follows the pointer and, as the game's letter tiles do, lets it through while dragged.
class FollowingTile : public test::PointerRecorder {
  public:
    using PointerRecorder::PointerRecorder;
    // When false, the tile keeps blocking during the drag and so hides whatever lies beneath it
    // from the pointer.
    bool passThrough = true;
    void OnDragStart(const engine::PointerEvent& e) override {
        // The object must have a UIGroup, as the result is used without a check.
        GetComponent<engine::UIGroup>()->blocksRaycasts = !passThrough;
        PointerRecorder::OnDragStart(e);
    }
    void OnDragMove(const engine::PointerEvent& e) override {
        // The tile is moved to the pointer on each move, so without the pass-through it would
        // always be the first thing under it.
        transform()->SetPosition(engine::Vector3(e.position));
        PointerRecorder::OnDragMove(e);
    }
    void OnDragStop(const engine::PointerEvent& e) override {
        // Blocking is restored only here because the drop is delivered before the drag stops; by
        // then the target has been found.
        GetComponent<engine::UIGroup>()->blocksRaycasts = true;
        PointerRecorder::OnDragStop(e);
    }
};

// Pins the order release, drop, drag stop, which lets a target act while the drag is still going
// on. There is no click, since the pointer travelled 600 pixels.
TEST_F(UiPointerTest, ADropReachesTheObjectUnderThePointerBeforeTheDragEnds) {
    Load(kDragScene);
    auto* tile = Object("Canvas/Row/Tile")->AddComponent<FollowingTile>(&events);
    auto* slot = Record("Canvas/Slot");
    Drag(Centre("Canvas/Row/Tile"), Centre("Canvas/Slot"));
    EXPECT_EQ(EventsWithoutMoves(), (std::vector<std::string>{"Tile:Press", "Tile:DragStart", "Tile:Release",
                                                              "Slot:Drop", "Tile:DragStop"}));
    EXPECT_EQ(slot->last.dragged, tile->gameObject());
    EXPECT_EQ(tile->last.dragged, tile->gameObject());
    // Centre lays out again, so this also shows that the dragged position survives a layout.
    EXPECT_EQ(Centre("Canvas/Row/Tile"), Centre("Canvas/Slot"));
}

// Slot is recorded too, so its absence from the log shows that the drop went to the tile alone.
TEST_F(UiPointerTest, ATileThatKeepsBlockingReceivesItsOwnDrop) {
    Load(kDragScene);
    Record("Canvas/Slot");
    auto* tile = Object("Canvas/Row/Tile")->AddComponent<FollowingTile>(&events);
    tile->passThrough = false;
    Drag(Centre("Canvas/Row/Tile"), Centre("Canvas/Slot"));
    EXPECT_EQ(EventsWithoutMoves(), (std::vector<std::string>{"Tile:Press", "Tile:DragStart", "Tile:Release",
                                                              "Tile:Drop", "Tile:DragStop"}));
}

// At y 650 the pointer is well below the slot, which ends at 420, and the tile lets it through. No
// drop is sent, but the drag must still stop so that the tile blocks again.
TEST_F(UiPointerTest, ReleasingOverNoDropTargetOnlyEndsTheDrag) {
    Load(kDragScene);
    Record("Canvas/Slot");
    Object("Canvas/Row/Tile")->AddComponent<FollowingTile>(&events);
    Drag(Centre("Canvas/Row/Tile"), {640, 650});
    EXPECT_EQ(EventsWithoutMoves(),
              (std::vector<std::string>{"Tile:Press", "Tile:DragStart", "Tile:Release", "Tile:DragStop"}));
}

// Compares the full log, moves included, so a stray DragMove would fail it as well. The distance
// is one pixel short of the threshold and is covered in two steps.
TEST_F(UiPointerTest, AMoveShorterThanTheDragThresholdIsStillAClick) {
    Load(kDragScene);
    Object("Canvas/Row/Tile")->AddComponent<FollowingTile>(&events);
    const Vector2 at = Centre("Canvas/Row/Tile");
    Drag(at, at + Vector2{engine::PointerDispatcher::kDragThreshold - 1, 0}, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"Tile:Press", "Tile:Release", "Tile:Click"}));
}

// The button takes the press, so the panel logs neither Press nor Release, yet the drag goes to
// the panel. The pointer ends at x 790, outside the button but inside the panel, which therefore
// receives its own drop. The button must have let go of its press by then.
TEST_F(UiPointerTest, APressedHandlerOnAParentTakesTheDragOfAChildButton) {
    Load(kButtons);
    Record("Canvas/Panel");
    Drag(Centre("Canvas/Panel/Ok"), Centre("Canvas/Panel/Ok") + Vector2{150, 0});
    EXPECT_EQ(Object("Counter")->GetComponent<test::Probe>()->pings, 0);
    EXPECT_EQ(EventsWithoutMoves(),
              (std::vector<std::string>{"Panel:DragStart", "Panel:Drop", "Panel:DragStop"}));
    EXPECT_FALSE(Object("Canvas/Panel/Ok")->GetComponent<engine::Button>()->IsPressed());
}

}  // namespace
