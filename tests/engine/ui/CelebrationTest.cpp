// The win moment's pieces: a reward counts up to its number in real time, keeping what is around it,
// and starts again when given another; confetti rains over a second of a paused game and is gone after.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Confetti.h"
#include "engine/ui/TextField.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

class CelebrationTest : public test::UiTest {
  protected:
    CelebrationTest() {
        Load(R"(scene: Test
objects:
  - name: Canvas
    components: [{type: UILayer, scaleMode: ConstantPixelSize}]
    children:
      - name: Reward
        components: [{type: UIRect}, {type: TextField, text: "$0"}, {type: NumberCountUp, seconds: 1}]
      - name: Party
        active: false
        components: [{type: UIRect, anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [0, 0]}, {type: Confetti, count: 30, seconds: 2}]
)");
        reward = Object("Canvas/Reward")->GetComponent<engine::TextField>();
        world.RunFrames(1);
    }
    engine::TextField* reward = nullptr;
};

TEST_F(CelebrationTest, ARewardCountsUpToItsNumber) {
    reward->text = "$150 won";
    world.RunFrames(1);
    EXPECT_EQ(reward->text.substr(0, 1), "$");
    EXPECT_LT(std::stoi(reward->text.substr(1)), 50) << reward->text;
    engine::Time::SetTimeScale(0);  // counts over a paused game too
    world.RunSeconds(0.5);
    const int half = std::stoi(reward->text.substr(1));
    EXPECT_GT(half, 50);
    EXPECT_LT(half, 150);
    world.RunSeconds(0.6);
    EXPECT_EQ(reward->text, "$150 won");
    reward->text = "$20";
    world.RunSeconds(1.1);
    EXPECT_EQ(reward->text, "$20");
    reward->text = "No number";
    world.RunFrames(3);
    EXPECT_EQ(reward->text, "No number");
}

TEST_F(CelebrationTest, ConfettiFallsThenGoes) {
    engine::Time::SetTimeScale(0);
    engine::GameObject* party = Object("Canvas")->transform()->Find("Party")->gameObject();
    party->SetActive(true);
    world.RunFrames(1);
    ASSERT_EQ(party->transform()->Children().size(), 30u);
    engine::Transform* piece = party->transform()->Children().front();
    const float y = piece->Position().y;
    world.RunSeconds(0.5);
    EXPECT_LT(piece->Position().y, y - 50) << "it falls";
    world.RunSeconds(1.6);
    EXPECT_TRUE(party->transform()->Children().empty());
    party->SetActive(false);
    party->SetActive(true);
    world.RunFrames(1);
    EXPECT_EQ(party->transform()->Children().size(), 30u) << "every showing is a new burst";
}

}  // namespace
