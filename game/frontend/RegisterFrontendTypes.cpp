#include "game/frontend/RegisterFrontendTypes.h"

#include "game/frontend/BGM.h"
#include "game/frontend/CustomizationClothes.h"
#include "game/frontend/DataManager.h"
#include "game/frontend/LevelSelection.h"
#include "game/frontend/LoadingTest.h"
#include "game/frontend/MainMenu.h"
#include "game/frontend/RandomBG.h"
#include "game/frontend/SaveManager.h"
#include "game/frontend/SceneData.h"
#include "game/frontend/SceneDataHandler.h"
#include "game/frontend/Splash.h"
#include "game/frontend/SplashScreenBehaviour.h"

namespace game {

void RegisterFrontendTypes(engine::Registry& registry) {
    SaveManager::Register(registry);
    DataManager::Register(registry);
    SceneData::Register(registry);
    SceneDataHandler::Register(registry);
    Splash::Register(registry);
    SplashScreenBehaviour::Register(registry);
    MainMenu::Register(registry);
    LevelSelection::Register(registry);
    LoadingTest::Register(registry);
    RandomBG::Register(registry);
    BGM::Register(registry);
    CustomizationClothes::Register(registry);
}

}  // namespace game
