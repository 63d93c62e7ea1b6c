/*
 * Writes the family flag and destroys three named clones in one method, which both the timer and
 * the engine's disable callback reach. A name with no object in the scene is skipped.
 */
#include "game/services/NutralBuild.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/platform/Prefs.h"
#include "game/frontend/PrefKeys.h"
#include "game/services/InHouseObjects.h"

void NutralBuild::Start() {
    // The timer finds its method by name, so this text has to match the operation name in
    // Register.
    Invoke("OnDisable", 5);
}

void NutralBuild::OnDisable() {
    engine::Prefs::SetInt(PrefKeys::IsFamily, 1);
    for (const char* name : {"Big(Clone)", "Ban(Clone)", "Inhouse_Ads(Clone)"})
        if (engine::GameObject* ad = game::Named(name)) engine::Object::Destroy(ad);
}

void NutralBuild::Register(engine::Registry& r) {
    r.Component<NutralBuild>("NutralBuild").Op("OnDisable", &NutralBuild::OnDisable);
}
