/*
 * Switches on the banner's second child at the first update that finds both the banner and refresh
 * prefs at 0.
 */
#include "game/services/GoAwayAtEscapeKey.h"

#include "engine/core/Reflect.h"
#include "engine/platform/Prefs.h"
#include "game/frontend/PrefKeys.h"
#include "game/services/InHouseObjects.h"

void GoAwayAtEscapeKey::Update() {
    if (engine::Prefs::GetInt(PrefKeys::banner) == 0 && engine::Prefs::GetInt(PrefKeys::refresh) == 0)
        game::SetChildActive("Ban(Clone)", 1, true);
    // Set even when nothing was shown, so later frames do nothing while it stays 1.
    engine::Prefs::SetInt(PrefKeys::refresh, 1);
}

void GoAwayAtEscapeKey::Register(engine::Registry& r) {
    r.Component<GoAwayAtEscapeKey>("GoAwayAtEscapeKey");
}
