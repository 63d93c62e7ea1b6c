#include "game/services/GoAwayAtEscapeKey.h"

#include "engine/core/Reflect.h"
#include "engine/platform/Prefs.h"
#include "game/services/InHouseObjects.h"

void GoAwayAtEscapeKey::Update() {
    if (engine::Prefs::GetInt("banner") == 0 && engine::Prefs::GetInt("refresh") == 0)
        game::SetChildActive("Ban(Clone)", 1, true);
    engine::Prefs::SetInt("refresh", 1);
}

void GoAwayAtEscapeKey::Register(engine::Registry& r) {
    r.Component<GoAwayAtEscapeKey>("GoAwayAtEscapeKey");
}
