/*
 * Takes the device data at start, then checks each frame whether the sender belongs to the build.
 * Once blanked, the property isn't restored here when a later scene becomes active.
 */
#include "game/services/StoreAnalyticsSender.h"

#include "engine/core/Scene.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "game/frontend/PrefKeys.h"

namespace game {

void StoreAnalyticsSender::Start() {
    TakeDevice();
}

void StoreAnalyticsSender::Update() {
    const engine::Scene* active = engine::SceneManager::Get().ActiveScene();
    if (active && active->BuildIndex() == 0 && !BelongsToBuild(engine::Prefs::GetInt(PrefKeys::AmazonAds)))
        propertyID = "00-00000000-0";
}

}  // namespace game
