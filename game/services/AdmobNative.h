// The glue to the ad plug-in: when it starts, it registers handlers for the plug-in's banner,
// interstitial, rewarded-video and native-banner events, which write each event to the log, and starts
// the plug-in. A banner that fails to load in the alternative-store build is replaced by the in-house
// strip. A loaded interstitial is not shown by itself: ads are shown only when the game asks.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class AdPlugin;
class Registry;
}  // namespace engine

class AdmobNative : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    engine::AdPlugin* ad = nullptr;
    std::string appID;
    std::string bannerID;
    std::string interstitialID;
    std::string videoID;
    std::string nativeBannerID;

    void Start() override;
};
