// The dot pictures: dots joined in order by lines from the dot before, wrong taps, the finished
// picture and its overlay, going round the pictures, a revisited picture starting afresh, the letters.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIRect.h"
#include "game/minigames/ClearImageBehaviour.h"
#include "game/minigames/DotBehaviour.h"
#include "game/minigames/DotParent.h"
#include "game/minigames/DotSequenceManager.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/game/minigames/LearningTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// `pictures` groups; group k has `dots[k]` dots on a row 100 units apart from x = -200 (or the last
// count given, for the rest).
std::string DotScene(int pictures, std::vector<int> dots, const std::string& backgrounds) {
    std::string groups;
    for (int k = 0; k < pictures; ++k) {
        const int n = dots[std::min(static_cast<size_t>(k), dots.size() - 1)];
        std::string children;
        for (int i = 0; i < n; ++i)
            children += fmt::format(
                "                  - {{name: D, components: [{{type: UIRect, anchoredPosition: [{}, {}], sizeDelta: [60, 60]}}, {{type: "
                "Image}}, {{type: DotBehaviour, start: {{asset: ui/bg_sky}}, end: {{asset: ui/bg_meadow}}}}], children: "
                "[{{name: Label, components: [{{type: UIRect}}, {{type: TextField}}]}}]}}\n",
                -200 + 100 * i, i % 2 == 0 ? 0 : 50);
        groups += fmt::format(
            "              - name: Picture {}\n                active: false\n                components: [{{type: UIRect, sizeDelta: [500, "
            "300]}}, {{type: DotParent, lineConnector: {{ref: line, component: Image}}}}]\n                children:\n{}",
            k, children);
    }
    return fmt::format(R"(scene: Test
objects:
  - name: Canvas
    components: [{{type: UILayer, scaleMode: ConstantPixelSize}}]
    children:
      - name: Dots
        id: dots
        components:
          - {{type: UIRect, anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [0, 0]}}
          - {{type: Image}}
          - {{type: AudioSource}}
          - type: DotSequenceManager
            introSound: {{asset: learn/intro}}
            correctSound: {{asset: learn/correct}}
            wrongSound: {{asset: learn/wrong}}
            dotSound: {{asset: learn/dot}}
            levelParent: {{ref: pictures}}
            congratzUI: {{ref: overlay, component: CongratzUIButtonGroup}}
            backgroundList: {}
        children:
          - name: Picture
            components: [{{type: UIRect, sizeDelta: [500, 300]}}, {{type: Image}}, {{type: ClearImageBehaviour, clearImageList: [{{asset: ui/bg_sky}}, {{asset: ui/bg_sunset}}]}}]
          - name: Lines
          - name: Pictures
            id: pictures
            children:
              - name: Line
                id: line
                active: false
                components: [{{type: UIRect, pivot: [0, 0.5]}}, {{type: Image}}]
{}
      - name: Overlay
        id: overlay
        components: [{{type: UIRect}}, {{type: Image}}, {{type: UIGroup}}, {{type: CongratzUIButtonGroup}}]
)",
                       backgrounds, groups);
}

class DotTest : public test::UiTest {
  protected:
    void Start(int pictures, std::vector<int> dots, int shown = 0,
               const std::string& backgrounds = "[{asset: ui/bg_meadow}, {asset: ui/bg_sky}]") {
        test::ResetLearningState();
        DotSequenceManager::level_parent_index = shown;
        test::AddLearnClips({"intro", "correct", "wrong", "dot"});
        Load(DotScene(pictures, std::move(dots), backgrounds));
        world.RunFrames(1);
        manager = engine::FindObjectOfType<DotSequenceManager>();
    }
    static GameObject* Shown() {
        for (engine::Transform* t : GameObject::Find("Canvas/Dots/Pictures")->transform()->Children())
            if (t->gameObject()->ActiveSelf() && t->gameObject()->Name() != "Line") return t->gameObject();
        return nullptr;
    }
    static DotBehaviour* Dot(int number) {
        return Shown()->transform()->Find(fmt::format("Dot {}", number))->gameObject()->GetComponent<DotBehaviour>();
    }
    void TapDot(int number) { Tap(Dot(number)->transform()->Position().ToVector2()); }
    static std::vector<std::string> Lines() {
        std::vector<std::string> names;
        for (engine::Transform* t : GameObject::Find("Canvas/Dots/Lines")->transform()->Children())
            names.push_back(t->gameObject()->Name());
        return names;
    }
    static float OverlayAlpha() { return GameObject::Find("Canvas/Overlay")->GetComponent<engine::UIGroup>()->alpha; }
    static float PictureAlpha() { return GameObject::Find("Canvas/Dots/Picture")->GetComponent<engine::Image>()->color.a; }

    DotSequenceManager* manager = nullptr;
};

// Dots 2 to n tapped in order: n - 1 lines from each dot to the next, named by both, then the picture,
// the correct sound and, half a second later, the overlay.
TEST_F(DotTest, TappingTheDotsInOrderDrawsALineToEachAndFinishesThePicture) {
    Start(10, {5});
    EXPECT_EQ(test::TimesPlayed("intro"), 1);
    EXPECT_TRUE(tw.Log().Contains("Dot picture: 1"));
    EXPECT_EQ(Dot(1)->status, DotStatus::isFull);
    EXPECT_LT(PictureAlpha(), 0.01f);
    for (int n = 2; n <= 5; ++n) TapDot(n);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Line from 0 to 1", "Line from 1 to 2", "Line from 2 to 3", "Line from 3 to 4"}));
    EXPECT_EQ(test::TimesPlayed("dot"), 4);
    EXPECT_EQ(test::TimesPlayed("wrong"), 0);
    // Each line starts at its first dot and reaches the next.
    for (int i = 0; i < 4; ++i) {
        engine::Transform* line = GameObject::Find("Canvas/Dots/Lines")->transform()->GetChild(i);
        const Vector3 from = Dot(i + 1)->transform()->Position(), to = Dot(i + 2)->transform()->Position();
        EXPECT_NEAR((line->Position() - from).Magnitude(), 0, 1e-3f) << i;
        const float width = line->gameObject()->GetComponent<engine::UIRect>()->Size().x;
        EXPECT_NEAR(width, (to - from).Magnitude(), 1e-3f) << i;
        EXPECT_NEAR((line->TransformPoint({width, 0, 0}) - to).Magnitude(), 0, 0.01f) << i;
        EXPECT_EQ(line->gameObject()->GetComponent<engine::UIRect>()->Size().y, 5);
    }
    EXPECT_EQ(PictureAlpha(), 1);
    EXPECT_EQ(test::TimesPlayed("correct"), 1);
    EXPECT_EQ(OverlayAlpha(), 0);
    world.RunSeconds(0.45);
    EXPECT_EQ(OverlayAlpha(), 0);
    world.RunSeconds(0.1);
    EXPECT_EQ(OverlayAlpha(), 1);
}

TEST_F(DotTest, AWrongTapPlaysTheWrongSoundAndChangesNothing) {
    Start(10, {4});
    struct Case {
        const char* what;
        int dot;
    };
    for (const Case& c : {Case{"a dot out of order", 3}, Case{"the first dot", 1}}) {
        SCOPED_TRACE(c.what);
        const int wrong = test::TimesPlayed("wrong");
        TapDot(c.dot);
        EXPECT_EQ(test::TimesPlayed("wrong"), wrong + 1);
        EXPECT_TRUE(Lines().empty());
        EXPECT_EQ(DotParent::currentID, 1);
    }
    TapDot(2);
    TapDot(2);
    EXPECT_EQ(test::TimesPlayed("wrong"), 3) << "a dot already joined";
    EXPECT_EQ(Lines().size(), 1u);
    TapDot(3);
    TapDot(4);
    EXPECT_EQ(test::TimesPlayed("correct"), 1);
    TapDot(2);  // once finished, every tap is wrong and finishes it again
    EXPECT_EQ(test::TimesPlayed("wrong"), 4);
    EXPECT_EQ(test::TimesPlayed("correct"), 2);
}

// Next goes round from the last picture to the first, previous the other way; each hides the overlay,
// removes the lines and shows the picture asked for.
TEST_F(DotTest, NextAndPreviousGoRoundTheTenPictures) {
    Start(10, {3}, 9);
    EXPECT_EQ(Shown()->Name(), "Picture 9");
    TapDot(2);
    TapDot(3);
    world.RunSeconds(0.6);
    ASSERT_EQ(OverlayAlpha(), 1);
    manager->OnNextButtonClick();
    EXPECT_EQ(DotSequenceManager::level_parent_index, 0);
    EXPECT_EQ(Shown()->Name(), "Picture 0");
    EXPECT_EQ(OverlayAlpha(), 0);
    EXPECT_LT(PictureAlpha(), 0.01f);
    world.RunFrames(1);
    EXPECT_TRUE(Lines().empty());
    manager->OnPrevButtonClick();
    EXPECT_EQ(DotSequenceManager::level_parent_index, 9);
    EXPECT_EQ(Shown()->Name(), "Picture 9");
}

// A picture left half joined and shown again starts from its first dot, whatever the picture played in
// between left behind.
TEST_F(DotTest, APictureShownAgainStartsAfresh) {
    Start(10, {5, 3});
    TapDot(2);
    TapDot(3);
    manager->OnNextButtonClick();
    TapDot(2);
    manager->OnPrevButtonClick();
    world.RunFrames(1);
    EXPECT_EQ(DotParent::currentID, 1);
    EXPECT_EQ(Dot(2)->status, DotStatus::isFree);
    EXPECT_EQ(Dot(1)->status, DotStatus::isFull);
    TapDot(2);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Line from 0 to 1"}));
    EXPECT_EQ(test::TimesPlayed("wrong"), 0);
}

// A picture of n dots shows n letters in a row from a random start that leaves room for all of them:
// with 7 dots the start is A to S, so the last letter is at most Y. The numbers are set first.
TEST_F(DotTest, TheDotsShowConsecutiveLettersEndingAtYAtTheLatest) {
    Start(10, {7});
    auto* group = Shown()->GetComponent<DotParent>();
    ASSERT_EQ(group->dotList.size(), 7u);
    EXPECT_EQ(Dot(7)->dot_ID, 6);
    int lowest = 26, highest = -1;
    for (int i = 0; i < 400; ++i) {
        group->setAlph();
        std::string letters;
        for (const auto& dot : group->dotList)
            letters += dot->transform()->GetChild(0)->gameObject()->GetComponent<engine::TextField>()->text;
        ASSERT_EQ(letters.size(), 7u);
        for (size_t k = 1; k < 7; ++k) ASSERT_EQ(letters[k], letters[k - 1] + 1) << letters;
        lowest = std::min(lowest, letters[0] - 'A');
        highest = std::max(highest, letters[0] - 'A');
    }
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, 18);
}

// Too many dots for the letters, no background and fewer pictures than ten: warnings, never a crash.
TEST_F(DotTest, TooManyDotsOrNoBackgroundsWarnAndTheGameGoesOn) {
    Start(2, {26}, 0, "[]");
    EXPECT_TRUE(tw.Log().Contains("26 dots, more than the 25"));
    EXPECT_TRUE(tw.Log().Contains("backgroundList is empty"));
    EXPECT_EQ(Dot(1)->transform()->GetChild(0)->gameObject()->GetComponent<engine::TextField>()->text, "A");
    EXPECT_EQ(Dot(26)->transform()->GetChild(0)->gameObject()->GetComponent<engine::TextField>()->text, "Z");
    TapDot(2);
    EXPECT_EQ(Lines().size(), 1u);
    manager->OnNextButtonClick();
    manager->OnNextButtonClick();
    EXPECT_EQ(DotSequenceManager::level_parent_index, 0) << "round the pictures there are";
}

// The background changes with every picture shown: entry 0 when the game starts, then 1 for the first
// picture, round the list.
TEST_F(DotTest, TheBackgroundChangesWithEveryPicture) {
    Start(10, {3});
    const auto* background = GameObject::Find("Canvas/Dots")->GetComponent<engine::Image>();
    ASSERT_TRUE(background->sprite);
    EXPECT_EQ(background->sprite->Name(), "bg_sky");
    EXPECT_EQ(manager->bgIndex, 2);
    manager->OnNextButtonClick();
    EXPECT_EQ(background->sprite->Name(), "bg_meadow");
}

}  // namespace
