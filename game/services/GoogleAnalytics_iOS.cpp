/*
 * Supplies a shared instance like its sibling senders, but its build test refuses every flag
 * value.
 */
#include "game/services/GoogleAnalytics_iOS.h"

GoogleAnalytics_iOS& GoogleAnalytics_iOS::Shared() {
    return SharedOf(instance, "GoogleAnalytics_iOS");
}

void GoogleAnalytics_iOS::Awake() {
    Claim(this, instance);
}

// The flag is ignored on purpose of the override's signature.
bool GoogleAnalytics_iOS::BelongsToBuild([[maybe_unused]] int amazonAds) const {
    return false;
}

void GoogleAnalytics_iOS::Register(engine::Registry& r) {
    RegisterFields(r.Component<GoogleAnalytics_iOS>("GoogleAnalytics_iOS"));
}
