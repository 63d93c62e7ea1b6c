/*
 * Creates the ad hosts when the menu starts and changes what is shown when it is disabled. The two
 * static steps talk to other scripts through preferences: writing Hbanner 0 asks a polling script
 * such as LevelsAdsHandler to request the banner again, and POP 1 lets NativeAdsController show
 * its banner element.
 */
#include "game/services/MainMenuIH.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UILayer.h"
#include "game/frontend/PrefKeys.h"
#include "game/services/AddsCalling.h"
#include "game/services/InHouseObjects.h"

using engine::Prefs;

namespace {
constexpr int kFirstSceneSortingOrder = 5;

void ShowMenuElements(bool show) {
    for (int i = 0; i < 3; ++i) game::SetChildActive("2", i, show);
}

// No active scene counts as not being in the first one.
bool InFirstScene() {
    const engine::Scene* active = engine::SceneManager::Get().ActiveScene();
    return active && active->BuildIndex() == 0;
}
}  // namespace

void MainMenuIH::Start() {
    if (auto* layer = engine::FindObjectOfType<engine::UILayer>(); layer && InFirstScene())
        layer->sortingOrder = kFirstSceneSortingOrder;
    if (Prefs::GetInt(PrefKeys::IsFamily) == 0) {
        game::CreateInHouseAd("Inhouse_Ads");
        game::CreateInHouseAd("Big");
        ShowMenuElements(true);
    }
    game::CreateInHouseAd("Admob");
    game::CreateInHouseAd("Ban");
    if (Prefs::GetInt(PrefKeys::AmazonAds) == 1) game::CreateInHouseAd("AdC");
}

void MainMenuIH::OnDisable() {
    banners();
    banners2();
}

void MainMenuIH::banners() {
    // Returns before Hbanner is touched, so the flag keeps its value here.
    if (Prefs::GetInt(PrefKeys::adspur) != 0) return;
    AddsCalling::Top_Banner();
    Prefs::SetInt(PrefKeys::Hbanner, 0);
}

void MainMenuIH::banners2() {
    // Both flags are written before the family check, so they change even where no panel is shown.
    Prefs::SetInt(PrefKeys::POP, 1);
    Prefs::SetInt(PrefKeys::Hbanner, 0);
    if (Prefs::GetInt(PrefKeys::IsFamily) != 0) return;
    ShowMenuElements(false);
    if (engine::GameObject* panel = game::FullScreenAdPanel()) panel->SetActive(true);
}

void MainMenuIH::Register(engine::Registry& r) {
    r.Component<MainMenuIH>("MainMenuIH");
}
