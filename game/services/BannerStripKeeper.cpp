/*
 * Checks every frame whether the banner strip should be visible and, if so, switches it on again.
 */
#include "game/services/BannerStripKeeper.h"

#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "game/frontend/PrefKeys.h"
#include "game/services/InHouseObjects.h"

void BannerStripKeeper::Update() {
    const engine::Scene* active = engine::SceneManager::Get().ActiveScene();
    // A strip hidden without also setting Hbanner to 1 would therefore be back at the next update.
    if (engine::Prefs::GetInt(PrefKeys::banner) == 0 || !active || active->BuildIndex() == 0 ||
        engine::Prefs::GetInt(PrefKeys::Hbanner) != 0)
        return;
    game::SetChildActive("Ban(Clone)", 0, true);
}

void BannerStripKeeper::Register(engine::Registry& r) {
    r.Component<BannerStripKeeper>("BannerStripKeeper");
}
