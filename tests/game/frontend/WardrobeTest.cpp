// The wardrobe and the characters: the outfit texture swap and its stored index (reset in the
// get-dressed level, a stale index falling back to the first outfit), the two looks of the clothes, the
// purchase of the second character with exactly the price and with one less, the chosen character shown,
// and the once-only tutorial.
#include "game/frontend/OutfitsManager.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Texture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "game/frontend/BuyCharacter.h"
#include "game/frontend/CharacterPrefCheck.h"
#include "game/frontend/ClothesManager.h"
#include "game/frontend/CustomizationClothes.h"
#include "game/frontend/SaveManager.h"
#include "game/frontend/TutorialPrefCheck.h"
#include "tests/TestSupport.h"

namespace {

using engine::GameObject;
using engine::Prefs;

// The two outfits use different textures, so the texture on the body tells which index is worn.
// Pref names the key under which the tests store that index.
constexpr const char* kWardrobe = R"(
scene: Test
objects:
  - name: Wardrobe
    components:
      - type: OutfitsManager
        Body: {asset: materials/player_body}
        Pref: Outfit
        SelectButton: {ref: select, component: Button}
        Outfits:
          - {name: Pyjamas, outfits: {asset: letters/icons/dots.png}}
          - {name: Uniform, outfits: {asset: letters/icons/next.png}}
  - name: Select
    id: select
    components: [{type: Button}]
)";

// Reads the texture from the material the component holds, so it needs a loaded scene with a
// Wardrobe object whose Body has been resolved.
engine::Texture* MainTexture() {
    return GameObject::Find("Wardrobe")->GetComponent<OutfitsManager>()->Body->mainTexture.Get();
}

TEST(OutfitsManager, WearsTheStoredOutfitAndFallsBackFromAStaleIndex) {
    struct Case {
        int activity, stored, worn;
    };
    // With two outfits the valid indices are 0 and 1. Stored 1 is worn in level 0 but reset to 0
    // in level 1, while 7 and -2 lie outside the list on either side and fall back to 0.
    for (const Case c : {Case{0, 1, 1}, Case{1, 1, 0}, Case{0, 7, 0}, Case{0, -2, 0}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.activity << ", stored " << c.stored);
        test::TestWorld world;
        // Both values are written before the scene is loaded, because the wardrobe has already
        // acted on them once the first frame has run.
        Prefs::SetInt("Activity", c.activity);
        Prefs::SetInt("Outfit", c.stored);
        world.LoadSceneText(kWardrobe);
        world.Frames(1);
        auto* wardrobe = GameObject::Find("Wardrobe")->GetComponent<OutfitsManager>();
        EXPECT_EQ(wardrobe->currentindex, c.worn);
        EXPECT_EQ(MainTexture(), wardrobe->Outfits[c.worn].outfits.Get());
        // The outfit's texture goes into two slots of the material, the main texture and this
        // mask; changing only one would leave the old outfit in the other.
        EXPECT_EQ(wardrobe->Body->GetTexture("_MatCapMask"), wardrobe->Outfits[c.worn].outfits.Get());
        // The warning belongs to a stale index only. In the case of level 1 with 1 stored, the
        // worn index differs too, but that is the intended reset and must stay silent.
        EXPECT_EQ(world.Log().Contains("no outfit"), c.stored != c.worn && c.activity != 1);
    }
}

TEST(OutfitsManager, SelectingStoresTheOutfitAndOnlyTheGetDressedLevelChecksIt) {
    for (int activity : {0, 1}) {
        test::TestWorld world;
        Prefs::SetInt("Activity", activity);
        world.LoadSceneText(kWardrobe);
        world.Frames(1);
        auto* wardrobe = GameObject::Find("Wardrobe")->GetComponent<OutfitsManager>();
        auto* select = GameObject::Find("Select")->GetComponent<engine::Button>();
        // The calls are repeated on purpose: listeners that piled up would push the count past one
        // in level 0 and past two in level 1.
        wardrobe->AddCheckCondition();
        wardrobe->AddCheckCondition();
        EXPECT_EQ(select->onClick.ListenerCount(), activity == 1 ? 2u : 1u) << "listeners replaced, not added";
        wardrobe->ChangeOutfit(1);
        // The preference is read only after the click, so the test fixes that choosing and then
        // clicking stores index 1, in both levels.
        select->onClick.Invoke();
        EXPECT_EQ(Prefs::GetInt("Outfit"), 1);
    }
}

// Entry 0 of pants, shirts and shoes goes with the dress in the beach look and entry 1 forms the
// normal look; hair0 is worn in both and hair1 in neither. No piece is marked inactive here, so
// the component itself has to hide the ones that do not belong.
constexpr const char* kClothes = R"(
scene: Test
objects:
  - name: Player
    components:
      - type: CustomizationClothes
        Hair: [{ref: hair0}, {ref: hair1}]
        Pants: [{ref: pants0}, {ref: pants1}]
        Shirts: [{ref: shirt0}, {ref: shirt1}]
        Shoes: [{ref: shoes0}, {ref: shoes1}]
        BeachDress: {ref: dress}
    children:
      - {name: hair0, id: hair0}
      - {name: hair1, id: hair1}
      - {name: pants0, id: pants0}
      - {name: pants1, id: pants1}
      - {name: shirt0, id: shirt0}
      - {name: shirt1, id: shirt1}
      - {name: shoes0, id: shoes0}
      - {name: shoes1, id: shoes1}
      - {name: dress, id: dress}
)";

// Joins the names of the active children in scene order, each followed by a space, so the expected
// strings depend on the order of the children and end in a space. It looks up an object called
// Player, a name the ClothesManager scene below must therefore use as well.
std::string Shown() {
    std::string shown;
    for (engine::Transform* piece : GameObject::Find("Player")->transform()->Children())
        if (piece->gameObject()->ActiveSelf()) shown += piece->gameObject()->Name() + " ";
    return shown;
}

TEST(CustomizationClothes, EachLookShowsItsPiecesAndNothingElse) {
    test::TestWorld world;
    Prefs::SetInt("BeachClothes", 1);
    world.LoadSceneText(kClothes);
    // No frame is run after the load, so the stored look has to be in place by the time
    // LoadSceneText returns.
    EXPECT_EQ(Shown(), "hair0 pants0 shirt0 shoes0 dress ");
    auto* clothes = GameObject::Find("Player")->GetComponent<CustomizationClothes>();
    clothes->WearNormalClothes();
    EXPECT_EQ(Shown(), "hair0 pants1 shirt1 shoes1 ");
    // Changing the look also changes the stored choice: the 1 set before the load has become 0.
    EXPECT_EQ(Prefs::GetInt("BeachClothes"), 0);
    clothes->WearBeachDress();
    EXPECT_EQ(Shown(), "hair0 pants0 shirt0 shoes0 dress ");
}

// The buy panel starts shown and the not-enough-cash panel hidden, so a refused purchase is
// visible as the two trading places. The price of 500 is the limit that the balances in the test
// are chosen around.
constexpr const char* kShop = R"(
scene: Test
objects:
  - name: Cash
    components: [{type: SaveManager}]
  - name: Mavis
    components:
      - type: BuyCharacter
        Price: 500
        BuyTrigger: {ref: buy, component: BoxCollider}
        SelectTrigger: {ref: pick, component: BoxCollider}
        CharacterLock: {ref: lock, component: Image}
        PriceText: {ref: price}
        BuyPanel: {ref: panel}
        NotEnoughCash: {ref: poor}
    children:
      - {name: Buy, id: buy, components: [{type: BoxCollider}]}
      - {name: Pick, id: pick, components: [{type: BoxCollider}]}
      - {name: Lock, id: lock, components: [{type: Image}]}
      - {name: Price, id: price}
      - {name: Panel, id: panel}
      - {name: Poor, id: poor, active: false}
)";

TEST(BuyCharacter, ExactlyThePriceBuysAndOneLessOnlySwapsThePanels) {
    for (int balance : {500, 499}) {
        SCOPED_TRACE(balance);
        test::TestWorld world;
        Prefs::SetInt("Cash", balance);
        world.LoadSceneText(kShop);
        world.Frames(1);
        engine::Transform* mavis = GameObject::Find("Mavis")->transform();
        // Looks the child up afresh at each call, so the same helper serves before and after a
        // purchase. Find has to return inactive children too, since Poor is still hidden after a
        // successful one.
        auto active = [&](const char* name) { return mavis->Find(name)->gameObject()->ActiveSelf(); };
        auto* pick = mavis->Find("Pick")->gameObject()->GetComponent<engine::BoxCollider>();
        EXPECT_FALSE(pick->Enabled()) << "not chosen before it is bought";
        // With 500 the cash drops to 0 and the character is marked as owned; with 499 the balance
        // stays untouched, so nothing may be deducted before the comparison with the price.
        mavis->gameObject()->GetComponent<BuyCharacter>()->Buy();
        const bool bought = balance == 500;
        EXPECT_EQ(Prefs::GetInt("Cash"), bought ? 0 : 499);
        // Ownership is kept under a key equal to the character object's name, so renaming the
        // object in the scene means changing this key as well.
        EXPECT_EQ(Prefs::GetInt("Mavis"), bought ? 1 : 0);
        EXPECT_EQ(pick->Enabled(), bought);
        EXPECT_EQ(active("Lock"), !bought);
        EXPECT_EQ(active("Buy"), !bought);
        EXPECT_EQ(active("Price"), !bought);
        EXPECT_EQ(active("Panel"), bought) << "the buy panel goes only without the cash";
        EXPECT_EQ(active("Poor"), !bought);
    }
}

TEST(CharacterPrefCheck, ShowsTheChosenCharacterFirstAndFallsBackFromAStaleChoice) {
    // The stored number is an index into the Characters list: 1 is Mavis, 0 is Robin, and 9 is
    // past the two entries and falls back to the first.
    for (auto [stored, shown] : {std::pair{1, "Mavis"}, std::pair{0, "Robin"}, std::pair{9, "Robin"}}) {
        SCOPED_TRACE(stored);
        test::TestWorld world;
        Prefs::SetInt("Character", stored);
        world.LoadSceneText(R"(
scene: Test
objects:
  - name: Characters
    components:
      - {type: CharacterPrefCheck, Characters: [{ref: robin}, {ref: mavis}]}
    children:
      - {name: Robin, id: robin}
      - {name: Mavis, id: mavis}
)");
        engine::Transform* group = GameObject::Find("Characters")->transform();
        // The chosen character must be the first child, not just the active one. Robin comes first
        // in the scene, so with 1 stored the children have to change places.
        EXPECT_EQ(group->GetChild(0)->gameObject()->Name(), shown);
        EXPECT_TRUE(group->GetChild(0)->gameObject()->ActiveSelf());
        EXPECT_FALSE(group->GetChild(1)->gameObject()->ActiveSelf());
    }
}

TEST(ClothesManager, ShowsOneOutfitsPiecesAndFallsBackFromAnIndexWithoutOne) {
    test::TestWorld world;
    world.LoadSceneText(R"(
scene: Test
objects:
  - name: Player
    components:
      - type: ClothesManager
        Outfits:
          - {Clothes: [{ref: hat}, {ref: coat}]}
          - {Clothes: [{ref: cap}]}
    children:
      - {name: hat, id: hat}
      - {name: coat, id: coat}
      - {name: cap, id: cap}
)");
    auto* clothes = GameObject::Find("Player")->GetComponent<ClothesManager>();
    clothes->ChangeClothes(1);
    EXPECT_EQ(Shown(), "cap ");
    // Cap is worn at this point, so the fallback to entry 0 can be told apart from a call that is
    // simply ignored.
    clothes->ChangeClothes(5);
    EXPECT_EQ(Shown(), "hat coat ");
    EXPECT_TRUE(world.Log().Contains("no outfit 5"));
}

TEST(TutorialPrefCheck, RunsOnceAndOnceMoreAfterItIsReset) {
    test::TestWorld world;
    world.LoadSceneText(R"(
scene: Test
objects:
  - name: Tutorial
    components: [{type: TutorialPrefCheck, Pref: HintShown}]
)");
    auto* tutorial = GameObject::Find("Tutorial")->GetComponent<TutorialPrefCheck>();
    int runs = 0;
    // The count rests on HintShown not being set at the start. The first Check fires the event and
    // stores 1, which silences the second; ChangeStatus(0) makes the next Check fire once more.
    tutorial->IfFirstTime.AddListener([&] { ++runs; });
    tutorial->Check();
    tutorial->Check();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Prefs::GetInt("HintShown"), 1);
    tutorial->ChangeStatus(0);
    tutorial->Check();
    tutorial->Check();
    EXPECT_EQ(runs, 2);
}

}  // namespace
