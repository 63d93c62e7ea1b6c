/*
 * Hides or shows the banner strip and records the choice in a pref, so that other components
 * follow it.
 */
#include "game/services/HideBanner.h"

#include "engine/core/Reflect.h"
#include "engine/platform/Prefs.h"
#include "game/frontend/PrefKeys.h"
#include "game/services/InHouseObjects.h"

void HideBanner::RemoveBanner() {
    game::SetChildActive("Ban(Clone)", 0, false);
    // Without this BannerStripKeeper would switch the strip back on at its next update.
    engine::Prefs::SetInt(PrefKeys::Hbanner, 1);
}

void HideBanner::ShowBanner() {
    game::SetChildActive("Ban(Clone)", 0, true);
    engine::Prefs::SetInt(PrefKeys::Hbanner, 0);
}

void HideBanner::Register(engine::Registry& r) {
    r.Component<HideBanner>("HideBanner");
}
