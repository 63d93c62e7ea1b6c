/*
 * Draws test buttons and handles their presses in the same pass, since each Button call also
 * returns whether it was pressed. Two requests go through game::CallAds as pointers to AddsCalling
 * functions, and one is called directly. The scene change is a free function so that ShowIndieAds
 * can use it too.
 */
#include "game/services/ShowGameAds.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/TestButtons.h"
#include "game/services/AddsCalling.h"
#include "game/services/GoogleAnalytics.h"

namespace game {

void LoadNativeAdScene() {
    engine::SceneManager& scenes = engine::SceneManager::Get();
    const engine::Scene* active = scenes.ActiveScene();
    // The name is copied before LoadScene, because the scene behind the pointer may be gone
    // afterwards. With no active scene an empty name is reported.
    const std::string leaving = active ? active->Name() : std::string();
    scenes.LoadScene("NativeAdScene");
    try {
        GoogleAnalytics::Shared().LogScreen(leaving);
    } catch (...) {
        engine::Log::Info("Analytic Error");
    }
}

}  // namespace game

// The panel's buttons: 500 x 70 at x 700.
void ShowGameAds::Update() {
    using engine::TestButtons;
    // Rows start 75 apart and are 70 high, which leaves a gap of 5: 150 to 220, then 225.
    if (TestButtons::Button({700, 150, 500, 70}, "Show_Ads")) game::CallAds(&AddsCalling::Show_Ads);
    if (TestButtons::Button({700, 225, 500, 70}, "Show_Rewarded_Ads"))
        game::CallAds(&AddsCalling::Show_Rewarded_Ads);
    if (TestButtons::Button({700, 300, 500, 70}, "Show_Amazon_Ads")) AddsCalling::Amazon_Show_Ads();
    if (TestButtons::Button({700, 375, 500, 70}, "Load_FB_Native_Scene")) game::LoadNativeAdScene();
}

void ShowGameAds::Register(engine::Registry& r) {
    r.Component<ShowGameAds>("ShowGameAds");
}
