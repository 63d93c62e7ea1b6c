/*
 * Decides which ad, banner or page a request leads to. Each call checks the build and the
 * preference flags first, then goes to the mediation, the plug-in, the in-house objects or the
 * browser. Full-screen requests share one fallback chain. The methods are static and keep no
 * state, so the flags have to be written before the first call.
 */
#include "game/services/AddsCalling.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/platform/AdMediation.h"
#include "engine/platform/AdPlugin.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "game/frontend/PrefKeys.h"
#include "game/services/AddIds.h"
#include "game/services/FamilyBuild.h"
#include "game/services/GoogleAnalytics.h"
#include "game/services/InHouseObjects.h"
#include "game/services/StoreLinks.h"

namespace {

using engine::AdKind;
using engine::Prefs;
using game::kFamilyBuild;

// The ad asked for if it is ready, else the other kind if that is ready, else the in-house full-screen
// ad's panel; whenever the asked-for kind was not ready, the screen hit `failedHit`.
void ShowWithFallbacks(AdKind wanted, AdKind other, const char* failedHit) {
    // The wanted kind being ready is the only path that logs no hit.
    if (engine::AdMediation::IsReady(wanted)) {
        engine::AdMediation::Show(wanted);
        return;
    }
    if (engine::AdMediation::IsReady(other)) {
        engine::AdMediation::Show(other);
    } else if (engine::GameObject* panel = game::FullScreenAdPanel()) {
        panel->SetActive(true);
    }
    // Logged last because it can throw: by then the substitute ad or panel is already showing.
    GoogleAnalytics::Shared().LogScreen(failedHit);
}

}  // namespace

void AddsCalling::Show_Ads() {
    // Settled at compile time; as this is no template, the code below must still compile in the
    // family build.
    if constexpr (kFamilyBuild) return;
    // Show_Ads must be exactly 1, so an unset flag reading 0 blocks the ad as well.
    if (Prefs::GetInt(PrefKeys::adspur) != 0 || Prefs::GetInt(PrefKeys::AmazonAds) != 0 ||
        Prefs::GetInt(PrefKeys::Show_Ads) != 1)
        return;
    ShowWithFallbacks(AdKind::Interstitial, AdKind::RewardedVideo, "Ads_Failed");
}

void AddsCalling::Show_Rewarded_Ads() {
    if constexpr (kFamilyBuild) return;
    // Only AmazonAds is checked here. Neither adspur nor the Show_Ads flag holds back a rewarded
    // video, unlike Show_Ads above.
    if (Prefs::GetInt(PrefKeys::AmazonAds) != 0) return;
    ShowWithFallbacks(AdKind::RewardedVideo, AdKind::Interstitial, "Rewarded_Failed");
}

void AddsCalling::Show_Rating() {
    if constexpr (kFamilyBuild) return;
    engine::Application::OpenURL(game::StorePage(AddIds::Get().Package));
    GoogleAnalytics::Shared().LogScreen("RU");
}

void AddsCalling::Top_Banner() {
    if constexpr (kFamilyBuild) return;
    // After Remove_Banner has stored 0, this returns early and the strip stays hidden.
    if (Prefs::GetInt(PrefKeys::adspur) != 0 || Prefs::GetInt(PrefKeys::banner) == 0) return;
    game::SetChildActive("Ban(Clone)", 0, true);
}

void AddsCalling::Pannels_Banner() {
    if constexpr (kFamilyBuild) return;
    if (Prefs::GetInt(PrefKeys::POP) != 1 || Prefs::GetInt(PrefKeys::adspur) != 0) return;
    engine::AdPlugin::Instance().ShowBannerRelative("", 290, 240, engine::AdPosition::MiddleLeft, 0,
                                                    "defaultBanner");
}

void AddsCalling::Remove_Banner() {
    if constexpr (kFamilyBuild) return;
    // Clearing the flag also keeps AdmobNative's load-failure handler from bringing the strip
    // back.
    Prefs::SetInt(PrefKeys::banner, 0);
    if (Prefs::GetInt(PrefKeys::AmazonAds) == 1) engine::AdPlugin::Instance().RemoveBanner("defaultBanner");
    game::SetChildActive("Ban(Clone)", 0, false);
}

void AddsCalling::More_Games() {
    if constexpr (kFamilyBuild) return;
    if (Prefs::GetInt(PrefKeys::AmazonAds) != 0) {
        // Goes through Show_Rating, so this path opens the game's own store page and logs the "RU"
        // hit too.
        Show_Rating();
        return;
    }
    engine::Application::OpenURL(AddIds::Get().MoreGamesURL);
}

void AddsCalling::Amazon_Show_Ads() {}

// The page this once opened had no address; a call is refused rather than opening nothing.
void AddsCalling::Open_PrivacyPolicy() {
    if constexpr (kFamilyBuild) return;
    engine::Log::Warning("AddsCalling.Open_PrivacyPolicy: there is no privacy-policy address to open");
}

namespace game {

// Takes a plain function pointer, which the static methods fit, as in
// CallAds(&AddsCalling::Show_Ads).
void CallAds(void (*call)()) {
    try {
        call();
    } catch (...) {
        // Whatever was thrown is dropped, so the log line does not tell the cause and the caller
        // simply carries on.
        engine::Log::Info("Ads Error");
    }
}

}  // namespace game

void AddsCalling::Register(engine::Registry& r) {
    r.Component<AddsCalling>("AddsCalling");
}
