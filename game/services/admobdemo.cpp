/*
 * Polls two buttons while the named scene is active and passes the choice to Show, which sets both
 * panels from one flag.
 */
#include "game/services/admobdemo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/TestButtons.h"

void admobdemo::Update() {
    const engine::Scene* active = engine::SceneManager::Get().ActiveScene();
    if (!active || active->Name() != "Test") return;
    if (engine::TestButtons::Button({700, 0, 200, 50}, "Show_Game_Ads")) Show(true);
    if (engine::TestButtons::Button({950, 0, 200, 50}, "Show_Indie_Ads")) Show(false);
}

void admobdemo::Show(bool gameAds) {
    // Inside this class the two names mean its object references and not the panel classes. Either
    // may be unset; the other panel is still switched.
    if (ShowGameAds) ShowGameAds->SetActive(gameAds);
    if (ShowIndieAds) ShowIndieAds->SetActive(!gameAds);
}

void admobdemo::Register(engine::Registry& r) {
    r.Component<admobdemo>("admobdemo")
        .Field("ShowGameAds", &admobdemo::ShowGameAds)
        .Field("ShowIndieAds", &admobdemo::ShowIndieAds);
}
