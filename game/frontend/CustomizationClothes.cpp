/*
 * Turns the saved look into visible objects. Both Wear operations store the preference before they
 * run CheckClothes, which reads it back, so the order of those two calls matters; enabling the
 * player takes the same route without changing the preference.
 */
#include "game/frontend/CustomizationClothes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/platform/Prefs.h"
#include "game/frontend/PrefKeys.h"

namespace {

using Group = std::vector<engine::Ref<engine::GameObject>>;

void Hide(const Group& group) {
    for (const auto& object : group)
        if (object) object->SetActive(false);
}

// A group without the entry shows nothing of it.
void ShowEntry(const Group& group, size_t index) {
    if (index < group.size() && group[index]) group[index]->SetActive(true);
}

}  // namespace

void CustomizationClothes::CheckClothes() {
    // Hiding whole groups first also covers entries past the two looks, so none stays visible from
    // an earlier state.
    for (const Group* group : {&Hair, &Pants, &Shirts, &Shoes}) Hide(*group);
    if (BeachDress) BeachDress->SetActive(false);
    ShowEntry(Hair, 0);
    const bool beach = engine::Prefs::GetInt(PrefKeys::BeachClothes) == 1;
    // A preference of 1 gives entry 0; 0 or another value gives entry 1. Hair shows its entry 0
    // either way.
    const size_t look = beach ? 0 : 1;
    for (const Group* group : {&Pants, &Shirts, &Shoes}) ShowEntry(*group, look);
    if (beach && BeachDress) BeachDress->SetActive(true);
}

void CustomizationClothes::WearBeachDress() {
    engine::Prefs::SetInt(PrefKeys::BeachClothes, 1);
    CheckClothes();
}

void CustomizationClothes::WearNormalClothes() {
    engine::Prefs::SetInt(PrefKeys::BeachClothes, 0);
    CheckClothes();
}

void CustomizationClothes::Register(engine::Registry& r) {
    r.Component<CustomizationClothes>("CustomizationClothes")
        .Field("Hair", &CustomizationClothes::Hair)
        .Field("Pants", &CustomizationClothes::Pants)
        .Field("Shirts", &CustomizationClothes::Shirts)
        .Field("Shoes", &CustomizationClothes::Shoes)
        .Field("BeachDress", &CustomizationClothes::BeachDress)
        .Op("CheckClothes", &CustomizationClothes::CheckClothes)
        .Op("WearBeachDress", &CustomizationClothes::WearBeachDress)
        .Op("WearNormalClothes", &CustomizationClothes::WearNormalClothes);
}
