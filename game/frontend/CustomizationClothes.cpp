#include "game/frontend/CustomizationClothes.h"

#include "engine/core/Reflect.h"
#include "engine/platform/Prefs.h"
#include "game/frontend/PrefKeys.h"

void CustomizationClothes::WearBeachDress() {
    engine::Prefs::SetInt(PrefKeys::BeachClothes, 1);
}

void CustomizationClothes::WearNormalClothes() {
    engine::Prefs::SetInt(PrefKeys::BeachClothes, 0);
}

void CustomizationClothes::Register(engine::Registry& r) {
    r.Component<CustomizationClothes>("CustomizationClothes")
        .Op("WearBeachDress", &CustomizationClothes::WearBeachDress)
        .Op("WearNormalClothes", &CustomizationClothes::WearNormalClothes);
}
