/*
 * Sets one pref at creation, which stops BannerStripKeeper from showing the strip again.
 */
#include "game/services/Hbanner.h"

#include "engine/core/Reflect.h"
#include "engine/platform/Prefs.h"
#include "game/frontend/PrefKeys.h"

void Hbanner::Awake() {
    engine::Prefs::SetInt(PrefKeys::Hbanner, 1);
}

void Hbanner::Register(engine::Registry& r) {
    r.Component<Hbanner>("Hbanner");
}
