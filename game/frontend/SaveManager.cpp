/*
 * Keeps the cash balance in the preferences and mirrors it to the text fields. Cash reads the
 * store on each call, so there is no second copy to go stale; SetCash writes the store first and
 * then refreshes the texts.
 */
#include "game/frontend/SaveManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Reflect.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/TextField.h"
#include "game/frontend/PrefKeys.h"

void SaveManager::Awake() {
    RegisterInstance(this);
    UpdateCashText();
}

int SaveManager::Cash() const { return engine::Prefs::GetInt(PrefKeys::Cash); }

// The sum saturates at the 32-bit range instead of wrapping into a nonsense balance.
void SaveManager::SetCash(int value) {
    // Widened before adding, because the int sum could overflow: 2147483600 plus 100 gives
    // 2147483700, which is then stored as 2147483647.
    const int64_t sum = static_cast<int64_t>(Cash()) + value;
    const int64_t clamped = std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    engine::Prefs::SetInt(PrefKeys::Cash, static_cast<int>(clamped));
    UpdateCashText();
}

void SaveManager::UpdateCashText() {
    const std::string text = "$" + std::to_string(Cash());
    for (auto& field : Cashtxt)
        if (field) field->text = text;
}

void SaveManager::Register(engine::Registry& r) {
    r.Component<SaveManager>("SaveManager")
        .Field("Cashtxt", &SaveManager::Cashtxt)
        .Op("AddCash", &SaveManager::AddCash)
        .Op("UpdateCashText", &SaveManager::UpdateCashText)
        .Op("Init", &SaveManager::Init);
}
