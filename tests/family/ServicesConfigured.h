// Every outward service of the game pointed at a local server, ready to go: analytics, the
// cross-promotion descriptor, loaded ads, a rate-us pop-up that is answered "rate now" (which opens the
// store page). What a build does with them shows whether it talks to anyone.
#pragma once

#include "engine/platform/Prefs.h"
#include "engine/platform/Settings.h"
#include "tests/engine/net/LocalServer.h"

namespace test {

inline void PointEveryServiceAt(const LocalServer& server) {
    using engine::Settings;
    Settings::Set("services.analyticsHost", server.Url("").substr(std::string("http://").size()));
    Settings::Set("services.descriptorUrl", server.Url("/apps.json"));
    Settings::Set("platform.ads.loadSeconds", "0");
    Settings::Set("platform.ads.interstitial", "true");
    Settings::Set("platform.ads.rewardedVideo", "true");
    Settings::Set("platform.popups.rateUs", "rated");
    engine::Prefs::SetInt("POP", 1);
}

}  // namespace test
