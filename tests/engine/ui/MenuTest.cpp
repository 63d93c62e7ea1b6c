// Menus worked with keys and gamepads: the focus starts on the chosen control, moves by direction to the
// nearest control that way, Tab cycles, Submit presses, left and right move a slider; the focus frame shows
// until a pointer press and again on any menu key; back goes to the menu shown last, a closed (scaled to
// nothing) or non-navigable menu behaves as documented, and controls of a panel with its own menu belong
// to that panel.
#include "engine/ui/Menu.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuSystem.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Input;
using engine::MenuSystem;

class MenuTest : public test::UiTest {
  protected:
    MenuTest() {
        Load(R"(scene: Test
objects:
  - name: Canvas
    id: canvas
    components:
      - {type: UILayer, scaleMode: ConstantPixelSize}
      - type: Menu
        firstSelected: {ref: canvas/Play, component: Button}
        onBack: [{target: canvas/Quit, call: GameObject.SetActive, arg: true}]
    children:
      - {name: Play, components: [{type: UIRect, anchoredPosition: [0, 100], sizeDelta: [200, 60]}, {type: Image}, {type: Button}]}
      - {name: Levels, components: [{type: UIRect, anchoredPosition: [0, 0], sizeDelta: [200, 60]}, {type: Image}, {type: Button}]}
      - {name: Kids, components: [{type: UIRect, anchoredPosition: [-300, 20], sizeDelta: [150, 60]}, {type: Image}, {type: Button}]}
      - {name: Locked, components: [{type: UIRect, anchoredPosition: [0, -60], sizeDelta: [200, 40]}, {type: Image}, {type: Button, interactable: false}]}
      - {name: Volume, components: [{type: UIRect, anchoredPosition: [0, -120], sizeDelta: [300, 30]}, {type: Image}, {type: Slider, value: 0.5}]}
      - name: Quit
        active: false
        components:
          - {type: UIRect, sizeDelta: [500, 300]}
          - type: Menu
            onBack: [{target: canvas/Quit, call: GameObject.SetActive, arg: false}]
        children:
          - {name: Yes, components: [{type: UIRect, anchoredPosition: [-100, 0], sizeDelta: [150, 60]}, {type: Image}, {type: Button}]}
          - {name: No, components: [{type: UIRect, anchoredPosition: [100, 0], sizeDelta: [150, 60]}, {type: Image}, {type: Button}]}
)");
        quit = Object("Canvas")->transform()->Find("Quit")->gameObject();
        quit->SetActive(true);  // found while shown
        for (const char* name :
             {"Canvas/Play", "Canvas/Levels", "Canvas/Kids", "Canvas/Quit/Yes", "Canvas/Quit/No"})
            Object(name)->GetComponent<engine::Button>()->onClick.AddListener(
                [this, name] { pressed.push_back(name); });
        quit->SetActive(false);
        world.RunFrames(1);
    }
    // One frame with the virtual button pressed.
    void Press(const char* button) {
        Input::Get().PressButton(button);
        world.RunFrames(1);
    }
    std::string Focused() const {
        const engine::Selectable* f = MenuSystem::Get().Focused();
        return f ? f->gameObject()->Path() : "none";
    }
    std::vector<std::string> pressed;
    engine::GameObject* quit = nullptr;
};

TEST_F(MenuTest, DirectionsMoveTheFocusToTheNearestControlThatWay) {
    EXPECT_EQ(Focused(), "Canvas/Play");
    struct Step {
        const char* button;
        const char* focused;
    };
    for (const Step& s :
         {Step{"UiDown", "Canvas/Levels"}, Step{"UiDown", "Canvas/Volume"} /* past the locked one */,
          Step{"UiUp", "Canvas/Levels"}, Step{"UiLeft", "Canvas/Kids"}, Step{"UiLeft", "Canvas/Kids"},
          Step{"UiRight", "Canvas/Levels"}, Step{"UiUp", "Canvas/Play"}}) {
        Press(s.button);
        EXPECT_EQ(Focused(), s.focused) << "after " << s.button;
    }
}

// The frame is on the first control from the start, so the first Submit presses what is seen; a pointer
// press hides it, and any menu key or pad button brings it back.
TEST_F(MenuTest, TheFocusFrameShowsFromTheStartUntilAPointerPressAndAgainOnAnyMenuKey) {
    EXPECT_TRUE(MenuSystem::Get().FocusShown());
    EXPECT_EQ(Focused(), "Canvas/Play");
    const auto click = [this] {
        Input::Get().SetMouseButton(0, true);
        world.RunFrames(1);
        Input::Get().SetMouseButton(0, false);
        world.RunFrames(1);
        EXPECT_FALSE(MenuSystem::Get().FocusShown()) << "hidden after a pointer press";
    };
    for (const char* button : {"UiDown", "Submit", "Cancel"}) {
        click();
        Press(button);
        world.RunFrames(1);  // back may have opened another menu, focused from its next frame
        EXPECT_TRUE(MenuSystem::Get().FocusShown()) << "after " << button;
    }
    click();
    Input::Get().PressKey("Tab");
    world.RunFrames(1);
    EXPECT_TRUE(MenuSystem::Get().FocusShown()) << "after Tab";
}

TEST_F(MenuTest, TabCyclesSubmitPressesAndASliderMovesSideways) {
    for (const char* expected : {"Canvas/Levels", "Canvas/Kids", "Canvas/Volume", "Canvas/Play"}) {
        Input::Get().PressKey("Tab");
        world.RunFrames(1);
        EXPECT_EQ(Focused(), expected);
    }
    Press("Submit");
    EXPECT_EQ(pressed, std::vector<std::string>{"Canvas/Play"});
    Press("UiDown");
    Press("UiDown");
    auto* volume = Object("Canvas/Volume")->GetComponent<engine::Slider>();
    Press("UiRight");
    EXPECT_FLOAT_EQ(volume->Value(), 0.6f);
    Press("UiLeft");
    Press("UiLeft");
    EXPECT_FLOAT_EQ(volume->Value(), 0.4f);
    EXPECT_EQ(Focused(), "Canvas/Volume") << "sideways moves the slider, not the focus";
}

// The quit panel shown over the menu takes back and the focus; closing it gives both back.
TEST_F(MenuTest, BackGoesToTheMenuShownLast) {
    Press("Cancel");
    ASSERT_TRUE(quit->ActiveSelf());
    world.RunFrames(1);
    EXPECT_EQ(Focused(), "Canvas/Quit/Yes") << "its own controls only";
    Press("UiRight");
    Press("Submit");
    EXPECT_EQ(pressed, std::vector<std::string>{"Canvas/Quit/No"});
    Input::Get().PressKey("Escape");  // what input scripts send
    world.RunFrames(1);
    EXPECT_FALSE(quit->ActiveSelf());
    world.RunFrames(1);
    EXPECT_EQ(Focused(), "Canvas/Play");
}

// A dialogue box opened by scale after the HUD's menu was enabled is the menu shown last.
TEST_F(MenuTest, AMenuGrowingIntoViewIsShownLast) {
    quit->transform()->SetLocalScale({0, 0, 1});
    quit->SetActive(true);
    world.RunFrames(1);
    Object("Canvas")->GetComponent<engine::Menu>()->SetEnabled(false);  // as the HUD: enabled later
    Object("Canvas")->GetComponent<engine::Menu>()->SetEnabled(true);
    world.RunFrames(1);
    EXPECT_EQ(Focused(), "Canvas/Play");
    quit->transform()->SetLocalScale({1, 1, 1});
    world.RunFrames(2);
    EXPECT_EQ(Focused(), "Canvas/Quit/Yes");
}

TEST_F(MenuTest, AClosedMenuIsPassedOverAndOneNotNavigableOnlyHearsBack) {
    quit->SetActive(true);
    quit->transform()->SetLocalScale({0, 0, 1});  // a dialogue box closed by its tween
    world.RunFrames(1);
    EXPECT_EQ(MenuSystem::Get().Top(), Object("Canvas")->GetComponent<engine::Menu>());
    Object("Canvas")->GetComponent<engine::Menu>()->navigable = false;
    Press("UiDown");
    Press("Submit");
    EXPECT_TRUE(pressed.empty());
    EXPECT_EQ(Focused(), "none");
    Press("Cancel");
    EXPECT_TRUE(quit->ActiveSelf());
}

}  // namespace
