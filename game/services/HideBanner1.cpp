/*
 * Swaps the banner for a new one around a screen's opening and closing. OnEnable destroys the old
 * banner and clears the Hbannerr pref, which lets Update build one replacement; OnDisable builds
 * another.
 */
#include "game/services/HideBanner1.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/platform/Prefs.h"
#include "game/frontend/PrefKeys.h"
#include "game/services/InHouseObjects.h"
#include "game/services/MainMenuIH.h"

using engine::Prefs;

namespace {

// With no banner kind set, or adspur not 0, all three callbacks leave the banner alone.
bool BannerShown() {
    return Prefs::GetInt(PrefKeys::banner) != 0 && Prefs::GetInt(PrefKeys::adspur) == 0;
}

void RebuildBanner() {
    game::CreateInHouseAd("Ban");
    MainMenuIH::banners();
    Prefs::SetInt(PrefKeys::Hbanner, 0);
}

}  // namespace

void HideBanner1::OnEnable() {
    if (!BannerShown()) return;
    if (engine::GameObject* banner = game::Named("Ban(Clone)")) engine::Object::Destroy(banner);
    Prefs::SetInt(PrefKeys::Hbanner, 1);
    Prefs::SetInt(PrefKeys::Hbannerr, 0);
}

void HideBanner1::Update() {
    if (!BannerShown() || gameObject()->Name() != "1" || Prefs::GetInt(PrefKeys::Hbannerr) != 0) return;
    RebuildBanner();
    // Marks the rebuild as done; otherwise a new banner would be created every frame.
    Prefs::SetInt(PrefKeys::Hbannerr, 1);
}

void HideBanner1::OnDisable() {
    if (BannerShown()) RebuildBanner();
}

void HideBanner1::Register(engine::Registry& r) {
    r.Component<HideBanner1>("HideBanner1");
}
