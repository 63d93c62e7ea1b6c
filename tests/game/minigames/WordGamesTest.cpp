// The picture choice game (the right picture always among three, a right pick shown large and heard, a
// wrong one crossed out for a while) and the letter sequence game (five letters with a gap, the missing
// letter dragged in, wrong drops).
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIRect.h"
#include "game/minigames/LetterTileBehaviour.h"
#include "game/minigames/ProblemBoxBehaviour.h"
#include "game/minigames/ScrambleTheChoiceScript.h"
#include "game/minigames/SquenceMasterControl.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/game/minigames/LearningTestSupport.h"

namespace {

using engine::GameObject;

// Letters A to E with one word each ("a1" ...), except `empty`, which has none; a second word for A.
std::string ChoiceScene(char empty = 0) {
    // The entries are indented to sit below correctWordList in the scene text, so a change of
    // indentation there has to be made here too.
    std::string list;
    for (char c = 'A'; c <= 'E'; ++c) {
        std::string words;
        // For B this gives objectName b1, alphabet B and the clip learn/b. The cast is needed
        // because the sum is an int, which fmt would print as 98 instead of b.
        if (c != empty) words = fmt::format("{{objectName: {0}1, alphabet: {1}, objectImage: {{asset: ui/bg_sky}}, correctAnswer: {{asset: learn/{0}}}}}", static_cast<char>(c - 'A' + 'a'), c);
        // The text starts with a comma because a1 stands before it, so `empty` must not be 'A'.
        if (c == 'A') words += ", {objectName: a2, alphabet: A, objectImage: {asset: ui/bg_meadow}, correctAnswer: {asset: learn/a}}";
        // A letter without words keeps its entry with an empty list, whereas F to Z have no entry
        // at all. The two cases give different warnings.
        list += fmt::format("                - {{alphabet: {}, correctWords: [{}]}}\n", c, words);
    }
    // Doubled braces come out of fmt as single ones; the lone {} takes the word list. The tiles
    // are 200 wide with centres 300 apart, so a tap on one centre cannot touch a neighbour. Cross
    // must stay behind T1 to T3, since Tiles() takes the first three children.
    return fmt::format(R"(scene: Test
objects:
  - name: Canvas
    components: [{{type: UILayer, scaleMode: ConstantPixelSize}}]
    children:
      - name: Choice
        id: choice
        components:
          - {{type: UIRect, anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [0, 0]}}
          - {{type: AnimationController, controller: {{asset: anim/choice}}}}
          - {{type: Tween, id: Fade in, kind: Fade, target: {{ref: answer}}, from: 0, to: 1, duration: 0.4, autoPlay: false}}
        children:
          - name: Letter
            components: [{{type: UIRect}}, {{type: TextField, text: "?"}}]
          - name: Answer
            id: answer
            components: [{{type: UIRect}}, {{type: Image}}, {{type: UIGroup, alpha: 0}}]
            children:
              - {{name: Picture, components: [{{type: UIRect}}, {{type: Image}}]}}
              - {{name: Word, components: [{{type: UIRect}}, {{type: TextField}}]}}
          - name: Tiles
            components:
              - {{type: UIRect, sizeDelta: [900, 200]}}
              - {{type: AudioSource}}
              - type: ScrambleTheChoiceScript
                objectName: {{ref: answer/Word, component: TextField}}
                alphabetText: {{ref: choice/Letter, component: TextField}}
                letterImage: {{ref: answer/Picture, component: Image}}
                openingWords: {{asset: learn/opening}}
                tryAgainWord: {{asset: learn/again}}
                letterA: {{asset: learn/letter}}
                correctWordList:
{}
            children:
              - {{name: T1, components: [{{type: UIRect, anchoredPosition: [-300, 0], sizeDelta: [200, 200]}}, {{type: Image}}, {{type: LetterTileBehaviour, wrongImage: {{ref: cross, component: Image}}}}, {{type: Button, onClick: [{{target: choice/Tiles/T1, call: LetterTileBehaviour.onTileClicked}}]}}]}}
              - {{name: T2, components: [{{type: UIRect, sizeDelta: [200, 200]}}, {{type: Image}}, {{type: LetterTileBehaviour, wrongImage: {{ref: cross, component: Image}}}}, {{type: Button, onClick: [{{target: choice/Tiles/T2, call: LetterTileBehaviour.onTileClicked}}]}}]}}
              - {{name: T3, components: [{{type: UIRect, anchoredPosition: [300, 0], sizeDelta: [200, 200]}}, {{type: Image}}, {{type: LetterTileBehaviour, wrongImage: {{ref: cross, component: Image}}}}, {{type: Button, onClick: [{{target: choice/Tiles/T3, call: LetterTileBehaviour.onTileClicked}}]}}]}}
              - {{name: Cross, id: cross, active: false, components: [{{type: UIRect}}, {{type: Image}}]}}
)",
                       list);
}

class ChoiceTest : public test::UiTest {
  protected:
    void Start(char empty = 0) {
        // The letter index is static and outlives a test, while the tests count on starting at A,
        // so the reset comes before the scene is loaded.
        test::ResetLearningState();
        test::AddLearnClips({"opening", "again", "letter", "a", "b", "c", "d", "e"});
        Load(ChoiceScene(empty));
        world.RunFrames(1);
        game = engine::FindObjectOfType<ScrambleTheChoiceScript>();
        // The listener is added after the first frame, so completions counts what is raised from
        // then on.
        game->OnComplete.AddListener([this] { ++completions; });
    }
    static std::vector<LetterTileBehaviour*> Tiles() {
        std::vector<LetterTileBehaviour*> tiles;
        for (int k = 0; k < 3; ++k)
            tiles.push_back(GameObject::Find("Canvas/Choice/Tiles")->transform()->GetChild(k)->gameObject()->GetComponent<LetterTileBehaviour>());
        return tiles;
    }
    // Returns the first tile whose letter matches the current one, or with false the first whose
    // letter differs, and null when there is none. The tiles are drawn anew by InitAlphabets, so a
    // test has to look its tile up after the draw.
    static LetterTileBehaviour* TileOf(bool right) {
        for (LetterTileBehaviour* tile : Tiles())
            if ((tile->alphabet == std::string(1, GameParent::changeAlphabet())) == right) return tile;
        return nullptr;
    }
    // The tap lands on the centre of the tile's rectangle and goes through the Button's onClick,
    // so the wiring in the scene is tested along with the handler.
    void TapTile(LetterTileBehaviour* tile) { Tap(engine::UIRect::WorldCenterOf(*tile->transform()).ToVector2()); }
    static std::string Text(const char* path) { return GameObject::Find(path)->GetComponent<engine::TextField>()->text; }

    ScrambleTheChoiceScript* game = nullptr;
    int completions = 0;
};

// Every letter, many times over: one of the three tiles is a word of the letter, and each tile is named
// after its word and shows its picture.
TEST_F(ChoiceTest, TheRightPictureIsAlwaysAmongTheThree) {
    Start();
    // Five letters with one word each and the second word for A make six.
    EXPECT_EQ(game->objectList.size(), 6u);
    std::set<std::string> rightWordsOfA;
    // 200 rounds over five letters give each letter 40 draws. If a1 and a2 are equally likely, the
    // chance that one of them never turns up for A is about 2 in 2^40, so the check on the set
    // below is stable.
    for (int round = 0; round < 200; ++round) {
        GameParent::alphabetIndex = round % 5;
        game->InitAlphabets();
        int right = 0;
        for (LetterTileBehaviour* tile : Tiles()) {
            ASSERT_FALSE(tile->obj.objectName.empty());
            EXPECT_EQ(tile->gameObject()->Name(), tile->obj.objectName + " button");
            EXPECT_EQ(tile->GetComponent<engine::Image>()->sprite.Get(), tile->obj.objectImage.Get());
            if (tile->alphabet == std::string(1, GameParent::changeAlphabet())) {
                ++right;
                if (round % 5 == 0) rightWordsOfA.insert(tile->obj.objectName);
            }
        }
        // At least one is asked for and not exactly one, because A has two words and both may be
        // among the three.
        ASSERT_GE(right, 1) << "round " << round;
    }
    EXPECT_EQ(rightWordsOfA, (std::set<std::string>{"a1", "a2"})) << "the right word is drawn from the letter's words";
}

// The opening words, then the letter once they are over.
TEST_F(ChoiceTest, TheGameOpensWithItsWordsAndThenTheLetter) {
    Start();
    EXPECT_EQ(test::PlayTimes("opening").size(), 1u);
    EXPECT_TRUE(test::PlayTimes("letter").empty());
    // The letter is due 0.15 s after the opening words, so 0.2 s is enough to hear it once.
    world.RunSeconds(0.2);
    ASSERT_EQ(test::PlayTimes("letter").size(), 1u);
    EXPECT_NEAR(test::PlayTimes("letter")[0] - test::PlayTimes("opening")[0], 0.15, 0.02);
}

TEST_F(ChoiceTest, ARightPickShowsThePictureLargeAndPlaysItsWord) {
    Start();
    LetterTileBehaviour* right = TileOf(true);
    ASSERT_NE(right, nullptr);
    TapTile(right);
    // The fade of the answer lasts 0.4 s, so after half a second its alpha has reached exactly 1.
    world.RunSeconds(0.5);
    // The word is read from the tile because either a1 or a2 may have been drawn. Both share the
    // clip learn/a, so the sound check below holds for either.
    EXPECT_EQ(Text("Canvas/Choice/Answer/Word"), right->obj.objectName);
    EXPECT_EQ(Text("Canvas/Choice/Letter"), "A");
    EXPECT_EQ(GameObject::Find("Canvas/Choice/Answer/Picture")->GetComponent<engine::Image>()->sprite.Get(), right->obj.objectImage.Get());
    EXPECT_EQ(GameObject::Find("Canvas/Choice/Answer")->GetComponent<engine::UIGroup>()->alpha, 1);
    EXPECT_EQ(test::TimesPlayed("a"), 1);
    EXPECT_EQ(test::TimesPlayed("again"), 0);
}

// A wrong pick: the cross over the tile for 1.5 s and "try again"; a second wrong tap while it shows
// leaves one cross, which goes 1.5 s after that tap.
TEST_F(ChoiceTest, AWrongPickIsCrossedOutForAMomentAndAsksToTryAgain) {
    Start();
    LetterTileBehaviour* wrong = TileOf(false);
    ASSERT_NE(wrong, nullptr);
    TapTile(wrong);
    EXPECT_EQ(test::TimesPlayed("again"), 1);
    // The tiles have no children in the scene, so a child of the tile can be counted as a cross.
    ASSERT_EQ(wrong->transform()->ChildCount(), 1);
    EXPECT_TRUE(wrong->transform()->GetChild(0)->gameObject()->ActiveSelf());
    world.RunSeconds(1.0);
    TapTile(wrong);
    world.RunFrames(1);
    EXPECT_EQ(wrong->transform()->ChildCount(), 1);
    // This is 2.3 s after the first tap but 1.3 s after the second. The cross would be gone by now
    // if the first tap's 1.5 s still counted; the next 0.3 s take it to 1.6 s after the second
    // tap.
    world.RunSeconds(1.3);
    EXPECT_EQ(wrong->transform()->ChildCount(), 1);
    world.RunSeconds(0.3);
    EXPECT_EQ(wrong->transform()->ChildCount(), 0);
    // A wrong pick must not open the answer, so its alpha stays at the 0 given in the scene.
    EXPECT_EQ(GameObject::Find("Canvas/Choice/Answer")->GetComponent<engine::UIGroup>()->alpha, 0);
    EXPECT_EQ(test::TimesPlayed("again"), 2);
}

// The arrows step the letter and its text; "next" on the last letter completes and shows it again; a
// letter without words or without an entry warns and leaves the tiles as they were.
TEST_F(ChoiceTest, StepsCompletionAndLettersWithoutWords) {
    Start('C');
    // Stepping back from A wraps round to Z, index 25, whereas stepping forward from Z below does
    // not wrap to A.
    game->OnPrevButtonClick();
    EXPECT_EQ(Text("Canvas/Choice/Letter"), "Z");
    EXPECT_TRUE(tw.Log().Contains("correctWordList has no entry for Z"));
    // The index is set to B so that one step forward lands on C, the letter whose word list was
    // left empty.
    GameParent::alphabetIndex = 1;
    game->OnNextButtonClick();
    EXPECT_EQ(Text("Canvas/Choice/Letter"), "C");
    EXPECT_TRUE(tw.Log().Contains("correctWordList has no words for C"));
    GameParent::alphabetIndex = 25;
    game->OnNextButtonClick();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(GameParent::alphabetIndex, 25);
}

// The number of boxes is fixed at five, the length of a row, while the number of tiles is up to
// the caller. The letter is the first child of its box or tile, which TextOf relies on.
std::string SequenceScene(int tiles) {
    std::string boxes, choices;
    for (int k = 0; k < 5; ++k)
        boxes += fmt::format("              - {{name: Box {}, components: [{{type: UIRect, sizeDelta: [150, 150]}}, {{type: Image}}, {{type: LayoutElement}}, {{type: ProblemBoxBehaviour}}], children: [{{name: L, components: [{{type: UIRect}}, {{type: TextField}}]}}]}}\n", k + 1);
    // The letter's text takes no raycasts, so a press at the centre of the tile reaches the tile
    // that is to be dragged and not the text above it.
    for (int k = 0; k < tiles; ++k)
        choices += fmt::format("              - {{name: Tile {}, components: [{{type: UIRect, sizeDelta: [120, 120]}}, {{type: Image}}, {{type: LayoutElement}}, {{type: UIGroup}}, {{type: LetterBehaviour}}], children: [{{name: L, components: [{{type: UIRect}}, {{type: TextField, raycastTarget: false}}]}}]}}\n", k + 1);
    // The two empty placeholders are filled in order, first the boxes and then the tiles. At four
    // tiles the rows are 830 and 600 wide, so both fit into their 1000.
    return fmt::format(R"(scene: Test
objects:
  - name: Canvas
    components: [{{type: UILayer, scaleMode: ConstantPixelSize}}]
    children:
      - name: Sequence
        id: sequence
        components:
          - {{type: UIRect, anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [0, 0]}}
          - {{type: AudioSource}}
          - type: SquenceMasterControl
            background: {{ref: sequence/Background, component: Image}}
            introSound: {{asset: learn/intro}}
            wrongSound: {{asset: learn/wrong}}
            CorrectSound: {{asset: learn/correct}}
            squenceParent: {{ref: sequence/Boxes}}
            choiceParent: {{ref: sequence/Choices}}
            UI: {{ref: overlay, component: CongratzUIButtonGroup}}
            backgroundList: [{{asset: ui/bg_sky}}, {{asset: ui/bg_meadow}}]
        children:
          - {{name: Background, components: [{{type: UIRect}}, {{type: Image, raycastTarget: false}}]}}
          - name: Boxes
            components: [{{type: UIRect, anchoredPosition: [0, 100], sizeDelta: [1000, 160]}}, {{type: HorizontalLayoutGroup, spacing: 20, childAlignment: MiddleCenter}}]
            children:
{}
          - name: Choices
            components: [{{type: UIRect, anchoredPosition: [0, -200], sizeDelta: [1000, 160]}}, {{type: HorizontalLayoutGroup, spacing: 40, childAlignment: MiddleCenter}}]
            children:
{}
      - name: Overlay
        id: overlay
        components: [{{type: UIRect}}, {{type: UIGroup}}, {{type: CongratzUIButtonGroup}}]
)",
                       boxes, choices);
}

// The helpers find boxes and tiles by what they show, because the row, its gap and the letters on
// the tiles change from draw to draw. A test asks Gap and TileShowing after the draw and then
// plays by dragging.
class SequenceTest : public test::UiTest {
  protected:
    void Start(int tiles = 4) {
        test::ResetLearningState();
        test::AddLearnClips({"intro", "wrong", "correct"});
        Load(SequenceScene(tiles));
        world.RunFrames(1);
        game = engine::FindObjectOfType<SquenceMasterControl>();
    }
    static GameObject* Child(const char* row, int k) {
        return GameObject::Find(fmt::format("Canvas/Sequence/{}", row))->transform()->GetChild(k)->gameObject();
    }
    static std::string TextOf(GameObject* o) {
        return o->transform()->GetChild(0)->gameObject()->GetComponent<engine::TextField>()->text;
    }
    // The gap is the first box with an empty text. Once the right letter has filled it the result
    // is -1, so a test that still needs the position has to keep it.
    static int Gap() {
        for (int k = 0; k < 5; ++k)
            if (TextOf(Child("Boxes", k)).empty()) return k;
        return -1;
    }
    // With `showing` false this returns the first tile that bears another letter. Null means that
    // no tile fits.
    static GameObject* TileShowing(const std::string& letter, bool showing = true) {
        for (engine::Transform* t : GameObject::Find("Canvas/Sequence/Choices")->transform()->Children())
            if ((TextOf(t->gameObject()) == letter) == showing) return t->gameObject();
        return nullptr;
    }
    // Both centres are read at the moment of the drag, since the layout groups and not the scene
    // text decide where boxes and tiles lie.
    void DragOnto(GameObject* tile, GameObject* box) {
        Drag(engine::UIRect::WorldCenterOf(*tile->transform()).ToVector2(),
             engine::UIRect::WorldCenterOf(*box->transform()).ToVector2());
    }
    static float OverlayAlpha() { return GameObject::Find("Canvas/Overlay")->GetComponent<engine::UIGroup>()->alpha; }

    SquenceMasterControl* game = nullptr;
};

// Many rows: five letters in a row starting at A to S, one gap (the only box open to drops) whose
// letter is the answer and is on a tile.
TEST_F(SequenceTest, FiveLettersInARowWithOneGapWhoseLetterIsOnATile) {
    Start();
    EXPECT_EQ(test::TimesPlayed("intro"), 1);
    EXPECT_EQ(GameObject::Find("Canvas/Sequence/Background")->GetComponent<engine::Image>()->sprite->Name(), "bg_sky");
    std::set<char> starts;
    for (int round = 0; round < 300; ++round) {
        // Round 0 checks the row made when the scene started; the other 299 are drawn here.
        if (round > 0) game->InitAlphabets();
        ASSERT_EQ(game->squenceProblem.size(), 5u);
        for (size_t k = 1; k < 5; ++k) ASSERT_EQ(game->squenceProblem[k], game->squenceProblem[k - 1] + 1);
        starts.insert(game->squenceProblem[0]);
        const int gap = Gap();
        ASSERT_GE(gap, 0);
        // In a row C D E F G with the gap at index 2, the answer is the string "E".
        EXPECT_EQ(game->answer, std::string(1, game->squenceProblem[static_cast<size_t>(gap)]));
        for (int k = 0; k < 5; ++k) {
            // A lettered box counts as filled, and only the gap is left open to take a drop.
            EXPECT_EQ(Child("Boxes", k)->GetComponent<ProblemBoxBehaviour>()->isFilled, k != gap);
            if (k != gap) {
                EXPECT_EQ(TextOf(Child("Boxes", k)), std::string(1, game->squenceProblem[static_cast<size_t>(k)]));
            }
        }
        ASSERT_NE(TileShowing(game->answer), nullptr) << game->squenceProblem;
        for (int k = 0; k < 4; ++k) EXPECT_EQ(TextOf(Child("Choices", k)).size(), 1u);
    }
    // The set is sorted, so its ends are the lowest and highest start. S is the last possible one,
    // as S to W are five letters. If the 19 starts are equally likely, 300 rounds miss a given one
    // about once in eleven million runs.
    EXPECT_EQ(*starts.begin(), 'A');
    EXPECT_EQ(*starts.rbegin(), 'S');
}

// The missing letter dropped into the gap fills it, rings and shows the overlay, and the tile goes back
// to its row; a wrong letter on the gap, or any letter on a lettered box, boops and changes nothing.
TEST_F(SequenceTest, TheRightLetterFillsTheGapAndWrongDropsBoop) {
    Start();
    // The position is kept because the drops below are checked against the same box after it has
    // been filled, when Gap no longer finds it.
    const int gap = Gap();
    GameObject* right = TileShowing(game->answer);
    GameObject* wrong = TileShowing(game->answer, false);
    ASSERT_NE(wrong, nullptr);
    // The wrong letter goes first, while the gap is still open, so the refusal can be due to the
    // letter alone.
    DragOnto(wrong, Child("Boxes", gap));
    EXPECT_EQ(test::TimesPlayed("wrong"), 1);
    EXPECT_EQ(TextOf(Child("Boxes", gap)), "");
    EXPECT_EQ(wrong->transform()->Parent()->gameObject()->Name(), "Choices");
    // The box after the gap, wrapping from 4 to 0, always has a letter. Here the letter is the
    // right one and the box is what makes the drop fail.
    DragOnto(right, Child("Boxes", (gap + 1) % 5));
    EXPECT_EQ(test::TimesPlayed("wrong"), 2);
    EXPECT_EQ(OverlayAlpha(), 0);
    DragOnto(right, Child("Boxes", gap));
    EXPECT_EQ(TextOf(Child("Boxes", gap)), game->answer);
    EXPECT_EQ(test::TimesPlayed("correct"), 1);
    EXPECT_EQ(OverlayAlpha(), 1);
    EXPECT_EQ(right->transform()->Parent()->gameObject()->Name(), "Choices");
    // Four tiles are still in the row, so the tile that filled the gap was not used up.
    EXPECT_EQ(GameObject::Find("Canvas/Sequence/Choices")->transform()->ChildCount(), 4);
    // The next row hides the overlay.
    game->OnNextButtonClick();
    EXPECT_EQ(OverlayAlpha(), 0);
    EXPECT_EQ(GameParent::alphabetIndex, 1);
    // The last row was complete, so finding a gap again shows that a new row was drawn.
    EXPECT_GE(Gap(), 0);
}

}  // namespace
