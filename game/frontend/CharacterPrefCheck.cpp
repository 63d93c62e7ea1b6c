#include "game/frontend/CharacterPrefCheck.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/platform/Prefs.h"
#include "game/frontend/PrefKeys.h"

// The chosen character is moved first among its siblings, where finding by type meets it first. A
// stored index without a character (an edited preference) warns and shows the first.
void CharacterPrefCheck::Awake() {
    if (Characters.empty()) return;
    int chosen = engine::Prefs::GetInt(PrefKeys::Character);
    if (chosen < 0 || chosen >= static_cast<int>(Characters.size()) || !Characters[chosen]) {
        engine::Log::Warningf("CharacterPrefCheck on {}: no character {}; the first is shown", gameObject()->Path(),
                              chosen);
        chosen = 0;
    }
    for (const auto& character : Characters)
        if (character) character->SetActive(false);
    if (engine::GameObject* character = Characters[chosen].Get()) {
        character->transform()->SetAsFirstSibling();
        character->SetActive(true);
    }
}

void CharacterPrefCheck::Register(engine::Registry& r) {
    r.Component<CharacterPrefCheck>("CharacterPrefCheck").Field("Characters", &CharacterPrefCheck::Characters);
}
