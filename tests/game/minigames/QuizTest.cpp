// The spelling quiz: slots and shuffled tiles per word, dragging tiles onto slots, the applause and the
// next word, and the completion after the quiz's number of words.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>

#include "engine/anim/AnimationController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UiSystem.h"
#include "game/minigames/Dropzone.h"
#include "game/minigames/LetterTile.h"
#include "game/minigames/QuizManager.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/game/minigames/LearningTestSupport.h"

namespace {

using engine::GameObject;

// `words` is the inside of quizList, such as "{name: cat}, {name: dog}"; an empty text makes a
// quiz without words. Slot and Tile sit under an inactive parent, so only the manager's copies can
// be seen or dragged. The tile's label is no raycast target, which leaves the pointer to the tile
// itself.
std::string QuizScene(const std::string& words, int limit = 10) {
    return fmt::format(R"(scene: Test
objects:
  - name: Canvas
    components: [{{type: UILayer, scaleMode: ConstantPixelSize}}]
    children:
      - name: Quiz
        id: quiz
        tag: Quiz Manager
        components:
          - type: QuizManager
            QuestionImage: {{ref: quiz/Question, component: Image}}
            introSound: {{asset: learn/intro}}
            wrongSound: {{asset: learn/wrong}}
            CorrentSound: {{asset: learn/correct}}
            dropZoneAnswer: {{ref: quiz/Templates/Slot, component: Dropzone}}
            letter: {{ref: quiz/Templates/Tile, component: LetterTile}}
            DropZonePanel: {{ref: quiz/Slots}}
            ShuffledLetterPanel: {{ref: quiz/Tiles}}
            ScreenFadePanel: {{ref: quiz/Fade, component: Tween}}
            TotalQuizLimit: {}
            quizList: [{}]
            Mom: {{ref: quiz/Mom, component: AnimationController}}
            Particles: {{ref: quiz/Particles}}
          - {{type: AudioSource, playOnAwake: false}}
        children:
          - {{name: Question, components: [{{type: UIRect, anchoredPosition: [0, 250]}}, {{type: Image}}]}}
          - name: Slots
            components:
              - {{type: UIRect, anchoredPosition: [0, 80], sizeDelta: [1000, 120]}}
              - {{type: HorizontalLayoutGroup, spacing: 30, childAlignment: MiddleCenter}}
          - name: Tiles
            components:
              - {{type: UIRect, anchoredPosition: [0, -200], sizeDelta: [1000, 120]}}
              - {{type: HorizontalLayoutGroup, spacing: 30, childAlignment: MiddleCenter}}
          - name: Fade
            components:
              - {{type: UIRect, anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [0, 0]}}
              - {{type: UIGroup, alpha: 0, blocksRaycasts: false}}
              - {{type: Tween, id: FadeIn, kind: Fade, to: 1, duration: 0.5, autoPlay: false}}
              - {{type: Tween, id: FadeOut, kind: Fade, to: 0, duration: 0.5, autoPlay: false}}
          - {{name: Mom, components: [{{type: AnimationController, controller: {{asset: anim/presenter}}}}]}}
          - {{name: Particles, active: false}}
          - name: Templates
            active: false
            children:
              - {{name: Slot, components: [{{type: UIRect, sizeDelta: [100, 100]}}, {{type: Image}}, {{type: Dropzone}}]}}
              - name: Tile
                tag: Letter
                components: [{{type: UIRect, sizeDelta: [100, 100]}}, {{type: Image}}, {{type: UIGroup}}, {{type: LayoutElement}}, {{type: LetterTile}}]
                children: [{{name: Label, components: [{{type: UIRect}}, {{type: TextField, raycastTarget: false}}]}}]
)",
                       limit, words);
}

// Reads the running quiz from the scene's objects: the slots spell the word and the tiles are what
// can be dragged. A test solves a word through Solve, lets time run until the next one appears,
// and counts the quiz's OnComplete calls in `completions`.
class QuizTest : public test::UiTest {
  protected:
    // Statics are reset and tones added before Load, because the scene names the tones as assets
    // and the quiz builds its first word on starting.
    void Start(const std::string& words, int limit = 10) {
        test::ResetLearningState();
        test::AddLearnClips({"intro", "wrong", "correct"});
        Load(QuizScene(words, limit));
        world.RunFrames(1);
        quiz = engine::FindObjectOfType<QuizManager>();
        quiz->OnComplete.AddListener([this] { ++completions; });
    }
    // Returns a list of its own, so callers can go on iterating while their drags move tiles to
    // other parents.
    static std::vector<GameObject*> ChildrenOf(const char* path) {
        std::vector<GameObject*> out;
        for (engine::Transform* t : GameObject::Find(path)->transform()->Children())
            out.push_back(t->gameObject());
        return out;
    }
    static std::string Names(const char* path) {
        std::string names;
        for (GameObject* o : ChildrenOf(path)) names += (names.empty() ? "" : ",") + o->Name();
        return names;
    }
    // Spells the word from the slots' answers in order. The result is empty while no question is
    // up, which the tests use to wait for the next word and to detect the end.
    static std::string Word() {
        std::string word;
        for (GameObject* slot : ChildrenOf("Canvas/Quiz/Slots"))
            word += slot->GetComponent<Dropzone>()->partAnswer;
        return word;
    }
    void DragOnto(GameObject* tile, GameObject* slot) {
        Drag(engine::UIRect::WorldCenterOf(*tile->transform()).ToVector2(),
             engine::UIRect::WorldCenterOf(*slot->transform()).ToVector2());
    }
    // Drags every tile onto the first slot of its letter that is still empty.
    void Solve() {
        std::vector<GameObject*> slots = ChildrenOf("Canvas/Quiz/Slots");
        // Tiles already in a slot are no longer children of Tiles, so Solve can also finish a word
        // that a test has begun.
        for (GameObject* tile : ChildrenOf("Canvas/Quiz/Tiles")) {
            const std::string letter = tile->GetComponent<LetterTile>()->alphabetLetter;
            // Whether a slot is empty is checked afresh for each tile, so the second E of TREE
            // passes over the slot the first one took.
            for (GameObject* slot : slots)
                if (slot->GetComponent<Dropzone>()->partAnswer == letter &&
                    slot->transform()->ChildCount() == 0) {
                    // A tile that leaves the centred row makes the rest close up, so positions
                    // have to be laid out again before the next drag is aimed.
                    engine::UiSystem::Get().LayOut();
                    DragOnto(tile, slot);
                    // Stops at the first match; the tile is placed now and must not be dragged on
                    // to a second slot with the same letter.
                    break;
                }
        }
    }

    QuizManager* quiz = nullptr;
    int completions = 0;
};

TEST_F(QuizTest, EachLetterOfTheWordGetsASlotInOrderAndACapitalTileInShuffledOrder) {
    Start("{name: Zebra}");
    // The word is given as "Zebra", so this shows both that the order is kept and that the letters
    // become capitals.
    EXPECT_EQ(Names("Canvas/Quiz/Slots"), "Dropzone Z,Dropzone E,Dropzone B,Dropzone R,Dropzone A");
    std::string letters;
    for (GameObject* tile : ChildrenOf("Canvas/Quiz/Tiles")) {
        auto* t = tile->GetComponent<LetterTile>();
        EXPECT_EQ(tile->Name(), "Alphabet " + t->alphabetLetter);
        EXPECT_EQ(tile->transform()->GetChild(0)->gameObject()->GetComponent<engine::TextField>()->text,
                  t->alphabetLetter);
        letters += t->alphabetLetter;
    }
    // Sorting makes the check independent of the shuffle while still catching a missing or doubled
    // letter.
    std::string sorted = letters;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, "ABERZ");
    EXPECT_EQ(test::TimesPlayed("intro"), 1);
}

TEST_F(QuizTest, TheShuffleFollowsTheSeed) {
    // Each call makes a new world from the seed, so two calls with the same seed begin from the
    // same random state.
    const auto order = [](uint64_t seed) {
        test::TestWorld world({}, seed);
        test::ResetLearningState();
        test::AddLearnClips({"intro", "wrong", "correct"});
        // Eight different letters have 40320 orders, which makes it unlikely that two seeds agree
        // by chance.
        world.LoadSceneText(QuizScene("{name: abcdefgh}"));
        world.Frames(1);
        std::string letters;
        for (GameObject* tile : ChildrenOf("Canvas/Quiz/Tiles"))
            letters += tile->GetComponent<LetterTile>()->alphabetLetter;
        return letters;
    };
    EXPECT_EQ(order(3), order(3));
    EXPECT_NE(order(3), order(4));
}

TEST_F(QuizTest, ARepeatedLetterFitsEitherSlotAndAOneLetterWordWorks) {
    Start("{name: tree}, {name: a}");
    quiz->StartingQuizNumber = 0;
    if (Word() != "TREE") {  // the random start took the other word first: begin with "tree"
        // The old question is cleared and given a frame to disappear before the word at index 0 is
        // built, so Word reads only the new slots.
        quiz->dropallChildren();
        world.RunFrames(1);
        quiz->StartingQuizNumber = 0;
        quiz->InitAlphabets();
        world.RunFrames(1);
    }
    ASSERT_EQ(Word(), "TREE");
    std::vector<GameObject*> slots = ChildrenOf("Canvas/Quiz/Slots");
    std::vector<GameObject*> es;
    for (GameObject* tile : ChildrenOf("Canvas/Quiz/Tiles"))
        if (tile->GetComponent<LetterTile>()->alphabetLetter == "E") es.push_back(tile);
    ASSERT_EQ(es.size(), 2u);
    // Slots 2 and 3 of T, R, E, E both take an E. The tiles are put in crosswise, so the quiz must
    // compare letters and not tie a tile to one particular slot.
    DragOnto(es[1], slots[2]);
    DragOnto(es[0], slots[3]);
    EXPECT_EQ(es[1]->transform()->Parent()->gameObject(), slots[2]);
    EXPECT_EQ(es[0]->transform()->Parent()->gameObject(), slots[3]);
    EXPECT_EQ(test::TimesPlayed("wrong"), 0);
    // The two E tiles are placed already; this drags the remaining T and R.
    Solve();
    EXPECT_EQ(test::TimesPlayed("correct"), 1);
    // The next word follows about 0.6 s after the last letter, so one second is enough for it to
    // be there.
    world.RunSeconds(1);
    ASSERT_EQ(Word(), "A");
    EXPECT_EQ(ChildrenOf("Canvas/Quiz/Tiles").size(), 1u);
    Solve();
    EXPECT_EQ(test::TimesPlayed("correct"), 2);
}

TEST_F(QuizTest, AWrongDropSoundsAndEveryTileDroppedAwayGoesBackWhereItCameFrom) {
    Start("{name: ox}");
    GameObject* o = GameObject::Find("Canvas/Quiz/Tiles/Alphabet O");
    GameObject* x = GameObject::Find("Canvas/Quiz/Tiles/Alphabet X");
    GameObject* slotO = GameObject::Find("Canvas/Quiz/Slots/Dropzone O");
    // A drop on a slot with another letter makes the sound and returns the tile to its row.
    DragOnto(x, slotO);
    EXPECT_EQ(test::TimesPlayed("wrong"), 1);
    EXPECT_EQ(x->transform()->Parent()->Name(), "Tiles");
    // The rows are 1000 wide and centred on 640, so they begin at x = 140, and x = 100 is clear of
    // them. The full-screen Fade doesn't block raycasts, so nothing takes this drop.
    Drag(engine::UIRect::WorldCenterOf(*x->transform()).ToVector2(), {100, 650});
    EXPECT_EQ(x->transform()->Parent()->Name(), "Tiles");
    EXPECT_EQ(test::TimesPlayed("wrong"), 1) << "empty space makes no sound";

    DragOnto(o, slotO);
    ASSERT_EQ(o->transform()->Parent()->gameObject(), slotO);
    // A placed tile is no longer interactable. The drag that follows shows that pulling at it does
    // not get it out of its slot either.
    EXPECT_FALSE(o->GetComponent<engine::UIGroup>()->interactable);
    Drag(engine::UIRect::WorldCenterOf(*o->transform()).ToVector2(), {100, 650});
    EXPECT_EQ(o->transform()->Parent()->gameObject(), slotO) << "a placed tile returns to its slot";
    EXPECT_EQ(o->transform()->Position(), slotO->transform()->Position());
    // Only one of the two letters is in place, so the word does not count as finished.
    EXPECT_EQ(test::TimesPlayed("correct"), 0);
}

TEST_F(QuizTest, AFinishedWordIsApplaudedAfterATenthAndTheNextFollowsHalfASecondLater) {
    Start("{name: hi}, {name: yo}");
    world.RunSeconds(2);
    auto* mom = GameObject::Find("Canvas/Quiz/Mom")->GetComponent<engine::AnimationController>();
    const std::string first = Word();
    Solve();
    ASSERT_EQ(test::TimesPlayed("correct"), 1);
    // The sound played on the last letter marks the moment from which the delays are measured.
    const double solved = test::PlayTimes("correct")[0];
    // The applause is due after 0.1 s: at 0.08 it has not begun, and 0.04 later, at 0.12, it has.
    world.RunSeconds(0.08);
    EXPECT_FALSE(mom->GetBool("Clap"));
    world.RunSeconds(0.04);
    EXPECT_TRUE(mom->GetBool("Clap"));
    EXPECT_TRUE(GameObject::Find("Canvas/Quiz/Particles"));
    EXPECT_GT(GameObject::Find("Canvas/Quiz/Fade")->GetComponent<engine::UIGroup>()->alpha, 0) << "fading in";
    while (Word().empty() && engine::Time::GameTime() < solved + 2) world.Frame();
    // A tenth until the applause and half a second of fading add up to 0.6 s; the tolerance covers
    // the length of a frame. The wait above gives up 2 s after the solution, so a next word that
    // never comes fails here instead of hanging the test.
    EXPECT_NEAR(engine::Time::GameTime() - solved, 0.6, 0.03);
    EXPECT_NE(Word(), first);
    EXPECT_FALSE(mom->GetBool("Clap"));
}

TEST_F(QuizTest, WordsFollowTheListFromARandomStartAndTheLimitCompletesOnce) {
    // Four questions from three words, so the list has to wrap around and the first word comes up
    // twice.
    Start("{name: a}, {name: b}, {name: c}", 4);
    std::string words;
    for (int i = 0; i < 4; ++i) {
        words += Word();
        Solve();
        // Long enough for the next word to be up before it is read at the top of the loop.
        world.RunSeconds(1);
    }
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(Word().empty()) << "no question after the last";
    const std::string cycle = "ABCABC";
    // The start is random, so the expected text is built from the first word seen. If that is B,
    // find gives 1, the three letters from there are BCA, and the repeated first letter makes
    // BCAB.
    EXPECT_EQ(cycle.substr(cycle.find(words[0]), 3) + words[0], words) << words;
    EXPECT_EQ(quiz->CurrentQuiz, 4);
}

TEST_F(QuizTest, PreviousClearsTheQuestionBeforeBuildingTheNext) {
    // Both words have three letters, so the counts hold whichever one is up. Six would mean that
    // the old question was still there.
    Start("{name: cat}, {name: dog}");
    quiz->OnPrevButtonClick();
    world.RunFrames(1);
    EXPECT_EQ(ChildrenOf("Canvas/Quiz/Slots").size(), 3u);
    EXPECT_EQ(ChildrenOf("Canvas/Quiz/Tiles").size(), 3u);
    // The manager's own list of slots has to be emptied along with the objects, or it would keep
    // entries of the question that is gone.
    EXPECT_EQ(quiz->dropZoneList.size(), 3u);
}

TEST_F(QuizTest, AQuizWithoutWordsWarns) {
    // The empty text leaves quizList: [], so the quiz has to start without choosing a word and
    // build no slots.
    Start("");
    EXPECT_TRUE(tw.Log().Contains("the quiz has no words (quizList is empty)"));
    EXPECT_TRUE(ChildrenOf("Canvas/Quiz/Slots").empty());
}

}  // namespace
