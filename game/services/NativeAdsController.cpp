/*
 * Pairs the opening and closing of a panel with showing and hiding the banner element and the
 * in-house elements. Ads are requested on closing, but on opening only in the scene
 * "NativeAdScene". Both helpers read the preferences anew at each call, so closing acts on the
 * values of that moment, which may differ from those at opening. A family build skips both
 * handlers.
 */
#include "game/services/NativeAdsController.h"

#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/platform/AdPlugin.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UILayer.h"
#include "game/frontend/PrefKeys.h"
#include "game/services/AddsCalling.h"
#include "game/services/FamilyBuild.h"
#include "game/services/InHouseObjects.h"

using engine::Prefs;

namespace {
constexpr int kFront = 2;
constexpr int kBehind = -10;
constexpr int kNextSceneIndex = 2;
}  // namespace

void NativeAdsController::ShowBannerElement(bool show) {
    // Acts only while POP is 1, which MainMenuIH::banners2 sets, and both banner and adspur are 0.
    if (Prefs::GetInt(PrefKeys::POP) != 1 || Prefs::GetInt(PrefKeys::banner) != 0 ||
        Prefs::GetInt(PrefKeys::adspur) != 0)
        return;
    engine::UILayer* layer = game::LayerOf("Ban(Clone)");
    if (!layer) return;
    layer->sortingOrder = show ? kFront : kBehind;
    game::SetChildActive("Ban(Clone)", 1, show);
}

void NativeAdsController::ShowInHouseElements(bool show) {
    // This is the stored preference, separate from the compile-time kFamilyBuild that the callers
    // test.
    if (Prefs::GetInt(PrefKeys::IsFamily) != 0) {
        if (show)
            AddsCalling::Pannels_Banner();
        else
            engine::AdPlugin::Instance().RemoveBanner("defaultBanner");
        return;
    }
    // The banner preference picks the set: children 0 and 1 when it is 0, otherwise child 2.
    if (Prefs::GetInt(PrefKeys::banner) == 0) {
        game::SetChildActive("2", 0, show);
        game::SetChildActive("2", 1, show);
    } else {
        game::SetChildActive("2", 2, show);
    }
}

void NativeAdsController::OnEnable() {
    if constexpr (game::kFamilyBuild) return;
    ShowBannerElement(true);
    ShowInHouseElements(true);
    const engine::Scene* active = engine::SceneManager::Get().ActiveScene();
    if (active && active->Name() == "NativeAdScene") game::CallAds(&AddsCalling::Show_Ads);
}

void NativeAdsController::OnDisable() {
    if constexpr (game::kFamilyBuild) return;
    ShowBannerElement(false);
    ShowInHouseElements(false);
    game::CallAds(&AddsCalling::Show_Ads);
}

void NativeAdsController::NextScene() {
    engine::SceneManager::Get().LoadScene(kNextSceneIndex);
}

void NativeAdsController::Register(engine::Registry& r) {
    r.Component<NativeAdsController>("NativeAdsController").Op("NextScene", &NativeAdsController::NextScene);
}
