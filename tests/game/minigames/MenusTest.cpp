// The learning section's menus and the back key: the top menu, the submenu's title buttons, and the way
// back from a game to the menu that opened it.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UIGroup.h"
#include "game/minigames/CongratzUIButtonGroup.h"
#include "game/minigames/MenuButtonsScript.h"
#include "game/minigames/MiniGameManager.h"
#include "game/minigames/SubmenuButtonScript.h"
#include "game/minigames/SubmenuControl.h"
#include "tests/TestSupport.h"
#include "tests/game/core/MissionTestScenes.h"
#include "tests/game/minigames/LearningTestSupport.h"

namespace {

using engine::GameObject;
using Type = SubmenuControl::SubMenuType;

// Doubled braces come out of fmt as single ones; only the pair inside the quotes is filled in. An
// empty `back` therefore gives backtoScene: "", the menu with no way back.
std::string TopMenu(const std::string& back) {
    return fmt::format(
        "scene: Learning\nobjects:\n  - {{name: Menu, components: [{{type: MenuButtonsScript, backtoScene: "
        "\"{}\"}}]}}\n",
        back);
}

// Same scheme as TopMenu, but for a game: the scene holds nothing but a MiniGameManager, whose
// backtoScene names the menu to return to.
std::string Game(const std::string& back) {
    return fmt::format(
        "scene: Quiz\nobjects:\n  - {{name: Game, components: [{{type: MiniGameManager, backtoScene: "
        "\"{}\"}}]}}\n",
        back);
}

// Read: Alphabet (made), Animals (not in the build), Dots (no scene named); Write: Letters.
constexpr const char* kSubmenu = R"(scene: Submenu Select
objects:
  - name: Canvas
    components: [{type: UILayer}]
    children:
      - name: List
        id: list
        tag: Submenu Parent
        components:
          - {type: UIRect, anchorMin: [0.2, 0], anchorMax: [0.8, 1], sizeDelta: [0, 0]}
          - {type: VerticalLayoutGroup}
          - type: SubmenuControl
            submenuButton: {ref: template, component: Button}
            LearntoRead: [Alphabet, Animals, Dots]
            LearntoWrite: [Letters]
            titleScenes:
              - {title: Alphabet, scene: Alphabet Cards, picture: {asset: ui/star}}
              - {title: Animals, scene: Animal Cards}
              - {title: Letters, scene: Alphabet Cards}
      - name: Button
        id: template
        active: false
        components:
          - {type: UIRect, sizeDelta: [100, 20]}
          - {type: Image}
          - {type: LayoutElement}
          - {type: SubmenuButtonScript, spriteButton: {asset: ui/plate}}
          - type: Button
            onClick: [{target: template, call: SubmenuButtonScript.OnButtonClick}]
        children:
          - {name: Label, components: [{type: UIRect}, {type: TextField}]}
          - {name: Picture, components: [{type: UIRect}, {type: Image}]}
)";

// The constructor resets the statics and writes the two sprites that kSubmenu names, before a test
// builds its scenes. A test then calls Build for the list of scenes and Start for the one to begin
// in; it may call both again to go on with another list.
struct MenusTest : ::testing::Test {
    MenusTest() {
        test::ResetLearningState();
        w.Write("assets/ui/star.yaml", "type: Sprite\ncolor: [1, 1, 0, 1]\n");
        w.Write("assets/ui/plate.yaml", "type: Sprite\ncolor: [0, 0, 1, 1]\n");
    }
    // The order of the list matters: the submenu goes back to the scene before it in the build, so
    // Learning has to stand directly ahead of Submenu Select.
    void Build(const std::string& menuBack = "Main", const std::string& gameBack = "Learning") {
        w.Build({{"Main", ""},
                 {"Learning", TopMenu(menuBack)},
                 {"Submenu Select", kSubmenu},
                 {"Quiz", Game(gameBack)},
                 {"Puzzle", ""},
                 {"Alphabet Cards", ""}});
    }
    void Start(const std::string& scene) {
        w.Start(scene);
        w.World().Frames(1);
    }
    // One press is followed by three frames, so the scene it leads to is loaded and also gets
    // frames in which it could wrongly react to the same press.
    void Back() {
        engine::Input::Get().PressKey("Escape");
        w.World().Frames(3);
    }
    // Relies on the submenu naming each copy of the template "<title> Button" and placing it under
    // List. The result is null when no such button was made, which the tests use to show that a
    // title is absent.
    GameObject* TitleButton(const std::string& title) {
        return GameObject::Find("Canvas/List/" + title + " Button");
    }

    test::ContentWorld w;
};

// The first press has to end in Learning without a quit, although that menu's empty backtoScene
// makes it quit on a press of its own. The second press then shows that it does.
TEST_F(MenusTest, OneBackPressLeavesTheGameForItsMenuAndTheMenuGoesBackOnTheNextPress) {
    Build("");
    Start("Quiz");
    Back();
    EXPECT_EQ(w.Active(), "Learning");
    EXPECT_FALSE(w.World().Log().Contains("Application quit requested")) << "the same press must not quit";
    Back();
    EXPECT_TRUE(w.World().Log().Contains("Application quit requested"))
        << "a top menu with no way back quits";

    // With a scene named in backtoScene, the same key loads that scene instead of quitting.
    Build("Main");
    Start("Learning");
    Back();
    EXPECT_EQ(w.Active(), "Main");
}

TEST_F(MenusTest, TheTopMenuOpensTheSubmenusAndTheGames) {
    Build();
    // `upper` and `button` choose the click; the other three fields are what must hold one frame
    // later: the active scene and the two SubmenuControl statics.
    struct Case {
        bool upper;
        int button;
        const char* scene;
        Type type;
        const char* title;
    };
    // Rows that expect Learning are buttons that leave the menu open, so their statics stay at
    // none and the empty title. Rows that expect Submenu Select also check that the button
    // recorded which list to show, as upper button 2 does with LearntoWrite and "Learn to Write".
    const Case cases[] = {
        {true, 1, "Submenu Select", Type::LearntoRead, "Learn to Read"},
        {true, 2, "Submenu Select", Type::LearntoWrite, "Learn to Write"},
        {true, 3, "Submenu Select", Type::Pattern, "Patterns"},
        {true, 4, "Learning", Type::none, ""},
        {false, 5, "Puzzle", Type::none, ""},
        {false, 6, "Quiz", Type::none, ""},
        {false, 3, "Learning", Type::none, ""},
        {false, 4, "Learning", Type::none, ""},  // not made yet: the menu stays, with a warning
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} {}", c.upper ? "upper" : "lower", c.button));
        test::ResetLearningState();
        // ResetLearningState leaves LearntoRead chosen. That would satisfy the first row's type
        // without a click and fail the rows expecting none, so the choice is cleared as well.
        SubmenuControl::Choose(Type::none, "");
        // Any letter but A would do: the 0 checked after Start can then only come from the menu,
        // not from the reset above.
        GameParent::alphabetIndex = 7;
        Start("Learning");
        EXPECT_EQ(GameParent::alphabetIndex, 0) << "the menu starts the games at A";
        auto* menu = engine::FindObjectOfType<MenuButtonsScript>();
        c.upper ? menu->OnUpperButtonClick(c.button) : menu->OnLowerButtonClick(c.button);
        // The click only asks for the scene; it is looked at after a frame has run.
        w.World().Frames(1);
        EXPECT_EQ(w.Active(), c.scene);
        EXPECT_EQ(SubmenuControl::menuType, c.type);
        EXPECT_EQ(SubmenuControl::gotoScene, c.title);
    }
    EXPECT_TRUE(w.World().Log().Contains("cannot open \"Find the Answer\""));
}

// The fixture's reset has chosen LearntoRead, so the list under test is Alphabet, Animals, Dots,
// and Letters must not appear.
TEST_F(MenusTest, TheSubmenuHasAButtonPerTitleThatOpensTheGameTheTitleNames) {
    Build();
    Start("Submenu Select");
    const char* titles[] = {"Alphabet", "Animals", "Dots"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(titles[i]);
        GameObject* button = TitleButton(titles[i]);
        ASSERT_NE(button, nullptr);
        // miniGameID is the title's position in the chosen list: Alphabet 0, Animals 1, Dots 2.
        EXPECT_EQ(button->GetComponent<SubmenuButtonScript>()->miniGameID, i);
        EXPECT_EQ(button->transform()->GetChild(0)->gameObject()->GetComponent<engine::TextField>()->text,
                  titles[i]);
        auto* layout = button->GetComponent<engine::LayoutElement>();
        // The list is anchored from 0.2 to 0.8 of a canvas 1280 wide, so a button is 0.6 * 1280 =
        // 768 wide, and 768 / 5.2, about 147.7, high.
        EXPECT_FLOAT_EQ(layout->preferredWidth, 0.6f * 1280);
        EXPECT_FLOAT_EQ(layout->preferredHeight, 0.6f * 1280 / 5.2f);
        // The template's Image names no sprite, so the plate has to come from the spriteButton of
        // SubmenuButtonScript.
        EXPECT_EQ(button->GetComponent<engine::Image>()->sprite->Name(), "plate");
    }
    // Of the titles in this list, only Alphabet has a picture in titleScenes.
    EXPECT_EQ(TitleButton("Alphabet")
                  ->transform()
                  ->Find("Picture")
                  ->gameObject()
                  ->GetComponent<engine::Image>()
                  ->sprite->Name(),
              "star");
    EXPECT_FALSE(GameObject::Find("Canvas/List/Letters Button")) << "only the chosen list";

    // Neither click may leave the submenu: Animals names a scene that is not in the build, and
    // Dots has no entry in titleScenes. The template wires its click to its own id, so messages
    // naming the right titles also show that each copy's click reaches the copy's own script.
    TitleButton("Animals")->GetComponent<engine::Button>()->onClick.Invoke();
    TitleButton("Dots")->GetComponent<engine::Button>()->onClick.Invoke();
    w.World().Frames(1);
    EXPECT_EQ(w.Active(), "Submenu Select");
    EXPECT_TRUE(w.World().Log().Contains("cannot open \"Animal Cards\""));
    EXPECT_TRUE(w.World().Log().Contains("the submenu names no scene for \"Dots\""));
    TitleButton("Alphabet")->GetComponent<engine::Button>()->onClick.Invoke();
    w.World().Frames(1);
    EXPECT_EQ(w.Active(), "Alphabet Cards");
}

// First the submenu has Learning ahead of it in the build, then it is the first scene itself.
TEST_F(MenusTest, TheSubmenuGoesBackToTheSceneBeforeItAndWarnsWhenThereIsNone) {
    Build();
    // The choice has to be made before the scene starts, because the submenu builds its buttons
    // from the static menuType.
    SubmenuControl::Choose(Type::LearntoWrite, "Learn to Write");
    Start("Submenu Select");
    EXPECT_NE(TitleButton("Letters"), nullptr);
    Back();
    EXPECT_EQ(w.Active(), "Learning");

    // Main now comes after the submenu, so going back must neither wrap around to it nor pick it
    // for being the only other scene.
    w.Build({{"Submenu Select", kSubmenu}, {"Main", ""}});
    Start("Submenu Select");
    Back();
    EXPECT_EQ(w.Active(), "Submenu Select");
    EXPECT_TRUE(w.World().Log().Contains("no scene before this one in the build to go back to"));
}

// The null entries stand for games that are absent and must never be picked. A begins inactive
// while B and C begin active, so StartGame has to switch the chosen game on and the others off.
// The second manager has no list at all.
constexpr const char* kDesk = R"(scene: Test
objects:
  - name: Desk
    components:
      - type: MiniGameManager
        MiniGames: [null, {ref: a}, null, {ref: b}, {ref: c}]
  - {name: A, id: a, active: false}
  - {name: B, id: b}
  - {name: C, id: c}
  - name: Empty
    components: [{type: MiniGameManager}]
)";

TEST(MiniGameManager, StartsExactlyOneOfTheGamesItHasAndEveryOneOfThemInTurn) {
    std::set<std::string> picked;
    // Each seed gets a world of its own, which makes the picks repeatable. Between them the twelve
    // seeds have to reach all three games, or the size check after the loop fails.
    for (uint64_t seed = 0; seed < 12; ++seed) {
        test::TestWorld world({}, seed);
        world.LoadSceneText(kDesk);
        engine::FindObjectsOfType<MiniGameManager>()[0]->StartGame();
        // Find skips inactive objects, so counting the names it finds counts the games left
        // running.
        int active = 0;
        for (const char* name : {"A", "B", "C"})
            if (GameObject::Find(name)) {
                ++active;
                picked.insert(name);
            }
        EXPECT_EQ(active, 1) << "seed " << seed;
    }
    EXPECT_EQ(picked.size(), 3u);

    test::TestWorld world;
    world.LoadSceneText(kDesk);
    // Index 1 is the manager on Empty, as Desk comes first in the scene.
    engine::FindObjectsOfType<MiniGameManager>()[1]->StartGame();
    EXPECT_TRUE(world.Log().Contains("Empty: MiniGameManager has no game to start"));
}

TEST(CongratzUIButtonGroup, StartsHiddenAndShowsUsableOverEverything) {
    test::TestWorld world;
    world.LoadSceneText(R"(scene: Test
objects:
  - name: Canvas
    components: [{type: UILayer}]
    children:
      - name: Well done
        components: [{type: UIRect}, {type: UIGroup}, {type: CongratzUIButtonGroup}]
)");
    world.Frames(1);
    auto* overlay = engine::FindObjectOfType<CongratzUIButtonGroup>();
    // The scene doesn't set `canvas`, so after the first frame the component must have found the
    // UIGroup beside it.
    auto* group = overlay->canvas.Get();
    ASSERT_NE(group, nullptr);
    // Reads the group anew on each call, so the three checks below compare its current state and
    // not a copy taken once.
    const auto state = [&] { return std::tuple(group->alpha, group->interactable, group->blocksRaycasts); };
    EXPECT_EQ(state(), std::tuple(0.0f, false, false));
    overlay->OnActivatingUI(true);
    EXPECT_EQ(state(), std::tuple(1.0f, true, true));
    // The back button has to undo all three values: an invisible group that still blocked raycasts
    // would swallow clicks meant for what lies below.
    overlay->OnBackButtonClicked();
    EXPECT_EQ(state(), std::tuple(0.0f, false, false));
}

}  // namespace
