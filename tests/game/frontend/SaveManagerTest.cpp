/*
 * Checks the cash balance that SaveManager keeps in the preferences and shows in two text fields.
 * SetUp() loads a scene with the component and both fields before each test, and a missing
 * instance ends the test there. The tests change the balance through the component or directly in
 * the preferences, then compare the stored number and the shown text.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/TextField.h"
#include "game/frontend/SaveManager.h"
#include "tests/TestSupport.h"

namespace {

const char* kScene = R"(
scene: Menu
objects:
  - name: Cash
    id: cash
    components:
      - type: SaveManager
        Cashtxt:
          - {ref: cash/Top, component: TextField}
          - {ref: cash/Shop, component: TextField}
    children:
      - name: Top
        components: [{type: TextField, text: "?"}]
      - name: Shop
        components: [{type: TextField}]
)";

struct SaveManagerTest : ::testing::Test {
    test::TestWorld world;
    SaveManager* cash = nullptr;
    void SetUp() override {
        world.LoadSceneText(kScene, "Menu");
        cash = SaveManager::Instance();
        ASSERT_NE(cash, nullptr);
    }
    std::string Shown(const char* child) {
        return engine::GameObject::Find(std::string("Cash/") + child)->GetComponent<engine::TextField>()->text;
    }
};

TEST_F(SaveManagerTest, FreshInstallationReadsZeroAndShowsItAtCreation) {
    EXPECT_EQ(cash->Cash(), 0);
    EXPECT_EQ(engine::Prefs::GetInt("Activity"), 0);
    EXPECT_EQ(engine::Prefs::GetInt("UnlockLevel"), 0);
    EXPECT_EQ(Shown("Top"), "$0");
    EXPECT_EQ(Shown("Shop"), "$0");
}

TEST_F(SaveManagerTest, AssigningCashAddsToTheBalance) {
    engine::Prefs::SetInt("Cash", 100);
    // SetCash() adds to the balance and does not replace it: 100 and 50 make 150, and the two
    // equal calls below both count, giving 170.
    cash->SetCash(50);
    EXPECT_EQ(cash->Cash(), 150);
    cash->SetCash(10);
    cash->SetCash(10);
    EXPECT_EQ(cash->Cash(), 170);
    EXPECT_EQ(engine::Prefs::GetInt("Cash"), 170);
    EXPECT_EQ(Shown("Top"), "$170");
}

TEST_F(SaveManagerTest, SpendingTheWholeBalanceLeavesZeroAndHaveCashIsInclusive) {
    cash->AddCash(100);
    EXPECT_TRUE(cash->HaveCash(100));
    EXPECT_FALSE(cash->HaveCash(101));
    cash->AddCash(-100);
    EXPECT_EQ(cash->Cash(), 0);
    EXPECT_TRUE(cash->HaveCash(0));
}

TEST_F(SaveManagerTest, TextShowsPlainDigitsWithASignForDebt) {
    struct Case {
        int add;
        const char* shown;
    };
    // The cases share one running balance, so their order matters: 1234567 - 1234600 = -33, and
    // adding 33 brings it to 0.
    for (const Case& c : {Case{1234567, "$1234567"}, Case{-1234600, "$-33"}, Case{33, "$0"}}) {
        cash->AddCash(c.add);
        EXPECT_EQ(Shown("Top"), c.shown);
        EXPECT_EQ(Shown("Shop"), c.shown);
    }
}

TEST_F(SaveManagerTest, BalanceSaturatesInsteadOfWrapping) {
    // The preference is written after the component was created, so AddCash() has to start from
    // the stored value. The sum would pass the largest int by 95 and stops at that limit.
    engine::Prefs::SetInt("Cash", std::numeric_limits<int>::max() - 5);
    cash->AddCash(100);
    EXPECT_EQ(cash->Cash(), std::numeric_limits<int>::max());
}

}  // namespace
