/*
 * Runs the banner's life in three parts. Start removes unwanted copies, keeps the object across
 * scenes and, for the banner, clears the update pref and may start the refresh timer. The next
 * Update sees the cleared pref, arranges the banner's children and sets it again. From then on
 * Timer3, Timer and Timer2 call each other in a ring through Invoke.
 */
#include "game/services/DOYU.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/UILayer.h"
#include "game/frontend/PrefKeys.h"
#include "game/services/DeviceTypeChecker.h"
#include "game/services/InHouseObjects.h"
#include "game/services/MoreAppsHandler.h"

using engine::Prefs;

namespace {

constexpr int kFirstSceneSortingOrder = 5;
// After the first 35 seconds a round is 2 s until the image goes off, 3 s off and 30 s until the
// next refresh: again 35.
constexpr float kFirstRefresh = 35, kBlinkAfter = 2, kBlinkSeconds = 3, kRefreshAfterBlink = 30;
constexpr engine::Vector3 kPhoneStrip{2.3f, 0.45f, 1}, kTabletStrip{2.3f, 0.75f, 1};

// The image of the promoted item in the banner strip, which blinks at each refresh.
void ShowItemImage(bool show) {
    if (engine::GameObject* image = game::ChildAt(game::Named("GP AppItem(Clone)"), {0, 0}))
        if (auto* picture = image->GetComponent<engine::Image>()) picture->SetEnabled(show);
}

}  // namespace

bool DOYU::IsBanner() const {
    return gameObject()->Name() == "Ban(Clone)";
}

// An object removed here is gone at the end of the frame; nothing more is done for it.
void DOYU::Start() {
    if (Prefs::GetInt(PrefKeys::IsFamily) == 1) {
        engine::Object::Destroy(gameObject());
        return;
    }
    // Only the banner competes for the instance; other ad objects with this component pass by.
    if (IsBanner()) {
        if (instance && instance.Get() != this) {
            engine::Object::Destroy(gameObject());
            return;
        }
        instance = this;
    }
    game::KeepAcrossScenes(gameObject());
    const engine::Scene* active = engine::SceneManager::Get().ActiveScene();
    if (engine::UILayer* canvas = game::LayerOf("Canvas"); canvas && active && active->BuildIndex() == 0)
        canvas->sortingOrder = kFirstSceneSortingOrder;
    if (IsBanner()) {
        // Checked once, here: a later change of these prefs does not start the timer.
        if (Prefs::GetInt(PrefKeys::POP) == 1 && Prefs::GetInt(PrefKeys::banner) != 0 &&
            Prefs::GetInt(PrefKeys::adspur) == 0)
            Invoke("Timer3", kFirstRefresh);
        Prefs::SetInt(PrefKeys::update, 0);
    }
}

void DOYU::Update() {
    // The pref is shared, so whichever live object updates first does the layout for all. An
    // object that Start has just removed must not use it up.
    if (gameObject()->IsDestroyPending() || Prefs::GetInt(PrefKeys::update) != 0) return;
    engine::GameObject* banner = game::Named("Ban(Clone)");
    // Kind 2 keeps the second child and drops the strip; any other kind keeps the strip, sized for
    // the device, and drops the second child.
    if (Prefs::GetInt(PrefKeys::banner) != 2) {
        if (engine::GameObject* second = game::ChildAt(banner, {1})) engine::Object::Destroy(second);
        if (engine::GameObject* strip = game::ChildAt(banner, {0}))
            strip->transform()->SetLocalScale(
                DeviceTypeChecker::GetDeviceType() == ENUM_Device_Type::Tablet ? kTabletStrip : kPhoneStrip);
    } else if (engine::GameObject* strip = game::ChildAt(banner, {0})) {
        engine::Object::Destroy(strip);
    }
    Prefs::SetInt(PrefKeys::update, 1);
}

void DOYU::Timer3() {
    if (MoreAppsHandler* page = MoreAppsHandler::instance.Get()) page->updateUI(false);
    Invoke("Timer", kBlinkAfter);
}

// The next step is scheduled before the checks, so the ring goes on even when there is no banner
// to blink.
void DOYU::Timer() {
    Invoke("Timer2", kBlinkSeconds);
    if (game::Named("Ban(Clone)") && Prefs::GetInt(PrefKeys::banner) != 0) ShowItemImage(false);
}

void DOYU::Timer2() {
    Invoke("Timer3", kRefreshAfterBlink);
    ShowItemImage(true);
}

void DOYU::Register(engine::Registry& r) {
    r.Component<DOYU>("DOYU")
        .Op("Timer3", &DOYU::Timer3)
        .Op("Timer", &DOYU::Timer)
        .Op("Timer2", &DOYU::Timer2);
}
