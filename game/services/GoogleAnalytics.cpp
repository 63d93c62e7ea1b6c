/*
 * Claims the shared instance on creation, then at start fills the fields that each hit carries
 * from the build's identifiers and the device.
 */
#include "game/services/GoogleAnalytics.h"

#include "engine/platform/Prefs.h"
#include "game/frontend/PrefKeys.h"
#include "game/services/AddIds.h"

GoogleAnalytics& GoogleAnalytics::Shared() {
    return SharedOf(instance, "GoogleAnalytics");
}

void GoogleAnalytics::Awake() {
    Claim(this, instance);
}

// The app version sent is the build number.
void GoogleAnalytics::Start() {
    const AddIds& ids = AddIds::Get();
    bundleID = ids.Package;
    appName = ids.AppName;
    // One flag picks both the property and the build number, so the two stay matched to the same
    // store.
    const bool alternative = engine::Prefs::GetInt(PrefKeys::AmazonAds) == 1;
    propertyID = alternative ? ids.AmazonPropertyID : ids.propertyID;
    appVersion = std::to_string(alternative ? ids.ABundle : ids.Bundle);
    TakeDevice();
}

void GoogleAnalytics::Register(engine::Registry& r) {
    RegisterFields(r.Component<GoogleAnalytics>("GoogleAnalytics"));
}
