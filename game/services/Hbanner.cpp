#include "game/services/Hbanner.h"

#include "engine/core/Reflect.h"
#include "engine/platform/Prefs.h"

void Hbanner::Awake() {
    engine::Prefs::SetInt("Hbanner", 1);
}

void Hbanner::Register(engine::Registry& r) {
    r.Component<Hbanner>("Hbanner");
}
