// The game's one door to advertisements and store pages, called at fixed moments (mission end, level
// skip, menu buttons): it asks the ad SDKs for what is ready and falls back to the in-house ads, and it
// opens the rating and more-games pages. The preference flags written at launch ("Show_Ads", "adspur",
// "AmazonAds", "banner", "POP") gate each call. A request that found no interstitial (or no rewarded
// video) ready is reported as a screen hit, which throws when no analytics sender exists: the callers
// catch that. In the family build every call does nothing.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Registry;
}

class AddsCalling : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    static void Show_Ads();
    static void Show_Rewarded_Ads();
    static void Show_Rating();
    static void Top_Banner();
    static void Pannels_Banner();
    static void Remove_Banner();
    static void More_Games();
    static void Amazon_Show_Ads();
    static void Open_PrivacyPolicy();
};

namespace game {
/// Runs an advertisement call; a failure (no analytics sender for its hit) is written as "Ads Error".
void CallAds(void (*call)());
}  // namespace game
