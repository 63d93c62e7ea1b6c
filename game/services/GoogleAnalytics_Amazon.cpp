/*
 * Supplies the shared instance and the build test for one store's sender; sending itself is
 * inherited.
 */
#include "game/services/GoogleAnalytics_Amazon.h"

GoogleAnalytics_Amazon& GoogleAnalytics_Amazon::Shared() {
    return SharedOf(instance, "GoogleAnalytics_Amazon");
}

void GoogleAnalytics_Amazon::Awake() {
    Claim(this, instance);
}

// Accepts the flag value 1 alone.
bool GoogleAnalytics_Amazon::BelongsToBuild([[maybe_unused]] int amazonAds) const {
    return amazonAds == 1;
}

void GoogleAnalytics_Amazon::Register(engine::Registry& r) {
    RegisterFields(r.Component<GoogleAnalytics_Amazon>("GoogleAnalytics_Amazon"));
}
