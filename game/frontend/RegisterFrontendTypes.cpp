/*
 * Gathers the front end's type registrations into two entry points. RegisterSaveRecords covers the
 * records of the save file and can be called alone, by code that needs only their field lists.
 * RegisterFrontendTypes calls it first and then adds the components and the remaining records. A
 * new front-end type needs its Register call in one of the two lists.
 */
#include "game/frontend/RegisterFrontendTypes.h"

#include "engine/core/Registry.h"
#include "game/frontend/BGM.h"
#include "game/frontend/BuyCharacter.h"
#include "game/frontend/CharacterData.h"
#include "game/frontend/CharacterPrefCheck.h"
#include "game/frontend/ClothesManager.h"
#include "game/frontend/CustomizationClothes.h"
#include "game/frontend/DataManager.h"
#include "game/frontend/EpisodeData.h"
#include "game/frontend/GameData.h"
#include "game/frontend/LevelData.h"
#include "game/frontend/LevelSelection.h"
#include "game/frontend/LoadingTest.h"
#include "game/frontend/MainMenu.h"
#include "game/frontend/OutfitData.h"
#include "game/frontend/OutfitsManager.h"
#include "game/frontend/PlayerData.h"
#include "game/frontend/RandomBG.h"
#include "game/frontend/SaveManager.h"
#include "game/frontend/SceneData.h"
#include "game/frontend/SceneDataHandler.h"
#include "game/frontend/SettingsPanel.h"
#include "game/frontend/Splash.h"
#include "game/frontend/SplashScreenBehaviour.h"
#include "game/frontend/TutorialPrefCheck.h"
#include "game/frontend/WeaponCategoriesData.h"
#include "game/frontend/WeaponData.h"
#include "game/frontend/WeaponSelectionData.h"

namespace game {

void RegisterSaveRecords(engine::Registry& registry) {
    // GameData stands for the whole group: if it is registered, the seven records after it are
    // taken to be so too. Registering GameData on its own elsewhere would therefore make this
    // function skip the others.
    if (registry.Find<GameData>()) return;
    GameData::Register(registry);
    PlayerData::Register(registry);
    CharacterData::Register(registry);
    WeaponData::Register(registry);
    WeaponCategoriesData::Register(registry);
    WeaponSelectionData::Register(registry);
    EpisodeData::Register(registry);
    LevelData::Register(registry);
}

void RegisterFrontendTypes(engine::Registry& registry) {
    // Does nothing when the save mapping has already registered the records, so either may come
    // first. The registrations below have no such check, and a second call of this function would
    // repeat them.
    RegisterSaveRecords(registry);
    SaveManager::Register(registry);
    DataManager::Register(registry);
    SceneData::Register(registry);
    SceneDataHandler::Register(registry);
    Splash::Register(registry);
    SplashScreenBehaviour::Register(registry);
    MainMenu::Register(registry);
    SettingsPanel::Register(registry);
    LevelSelection::Register(registry);
    LoadingTest::Register(registry);
    RandomBG::Register(registry);
    BGM::Register(registry);
    CustomizationClothes::Register(registry);
    OutfitData::Register(registry);
    OutfitsManager::Register(registry);
    ClothesManager::Register(registry);
    CharacterPrefCheck::Register(registry);
    BuyCharacter::Register(registry);
    TutorialPrefCheck::Register(registry);
}

}  // namespace game
