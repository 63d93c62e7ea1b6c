/*
 * Connects the ad plug-in's events to the log and, for one banner failure, to the in-house strip.
 * Start registers a handler for each of four event sources and then initialises the plug-in; after
 * that, control comes back only through the handlers. In the family build Start returns at once
 * and ad stays null.
 */
#include "game/services/AdmobNative.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/platform/AdPlugin.h"
#include "engine/platform/Prefs.h"
#include "game/frontend/PrefKeys.h"
#include "game/services/FamilyBuild.h"
#include "game/services/InHouseObjects.h"

using engine::AdEventSource;
using engine::AdPlugin;
using engine::Prefs;

void AdmobNative::Start() {
    if constexpr (game::kFamilyBuild) return;
    appID = bannerID = interstitialID = videoID = nativeBannerID = "";
    // Set before the handlers are added, because the banner handler uses it.
    ad = &AdPlugin::Instance();
    ad->AddHandler(AdEventSource::Interstitial, this,
                   [](const std::string& name, const std::string& message) {
                       engine::Log::Info("handler onAdmobEvent---" + name + "   " + message);
                   });
    // The only handler that captures this: it reaches the plug-in through ad, so the component
    // must be alive whenever a banner event arrives.
    ad->AddHandler(AdEventSource::Banner, this, [this](const std::string& name, const std::string& message) {
        engine::Log::Info("handler onAdmobBannerEvent---" + name + "   " + message);
        // The swap needs all of these: a load failure, a banner still wanted, adspur at 0 and
        // AmazonAds at 1. Preferences are read when the event arrives, so a Remove_Banner call
        // made meanwhile is respected.
        if (name == AdPlugin::kAdFailedToLoad && Prefs::GetInt(PrefKeys::banner) != 0 &&
            Prefs::GetInt(PrefKeys::adspur) == 0 && Prefs::GetInt(PrefKeys::AmazonAds) == 1) {
            ad->RemoveBanner("defaultBanner");
            game::SetChildActive("Ban(Clone)", 0, true);
        }
    });
    ad->AddHandler(AdEventSource::RewardedVideo, this,
                   [](const std::string& name, const std::string& message) {
                       engine::Log::Info("handler onRewardedVideoEvent---" + name + "  rewarded: " + message);
                   });
    ad->AddHandler(AdEventSource::NativeBanner, this,
                   [](const std::string& name, const std::string& message) {
                       engine::Log::Info("handler onAdmobNativeBannerEvent---" + name + "   " + message);
                   });
    // Initialised last, so that events it raises already find their handlers.
    ad->Init();
}

void AdmobNative::Register(engine::Registry& r) {
    // The plug-in pointer is exposed only as a bool telling whether it is set, with no setter.
    r.Component<AdmobNative>("AdmobNative")
        .Property<bool>(
            "ad", [](const AdmobNative& a) { return a.ad != nullptr; }, nullptr, engine::kRuntime)
        .Field("appID", &AdmobNative::appID)
        .Field("bannerID", &AdmobNative::bannerID)
        .Field("interstitialID", &AdmobNative::interstitialID)
        .Field("videoID", &AdmobNative::videoID)
        .Field("nativeBannerID", &AdmobNative::nativeBannerID);
}
