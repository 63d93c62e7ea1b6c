/*
 * Decides once, at start, whether an ad tile stays and whether its third child is shown, going by
 * the tile's object name.
 */
#include "game/services/DOYU1.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/platform/Prefs.h"
#include "game/frontend/PrefKeys.h"
#include "game/services/InHouseObjects.h"

void DOYU1::Start() {
    if (engine::Prefs::GetInt(PrefKeys::IsFamily) == 1) {
        engine::Object::Destroy(gameObject());
        return;
    }
    const std::string& name = gameObject()->Name();
    // Index 2 is the third child; a tile with fewer children is left as it is.
    if (name == "1" || name == "ScrollView icon" || name == "ScrollView Poster")
        if (engine::GameObject* third = game::ChildAt(gameObject(), {2})) third->SetActive(true);
}

void DOYU1::Register(engine::Registry& r) {
    r.Component<DOYU1>("DOYU1");
}
