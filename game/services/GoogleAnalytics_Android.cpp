/*
 * Supplies the shared instance and the build test for the sender used when the store flag is 0.
 */
#include "game/services/GoogleAnalytics_Android.h"

GoogleAnalytics_Android& GoogleAnalytics_Android::Shared() {
    return SharedOf(instance, "GoogleAnalytics_Android");
}

void GoogleAnalytics_Android::Awake() {
    Claim(this, instance);
}

// Any value other than 0 is refused.
bool GoogleAnalytics_Android::BelongsToBuild([[maybe_unused]] int amazonAds) const {
    return amazonAds == 0;
}

void GoogleAnalytics_Android::Register(engine::Registry& r) {
    RegisterFields(r.Component<GoogleAnalytics_Android>("GoogleAnalytics_Android"));
}
