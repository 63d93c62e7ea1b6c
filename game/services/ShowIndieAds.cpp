/*
 * Draws its buttons and acts on presses in the same Update, borrowing the scene change from
 * ShowGameAds.
 */
#include "game/services/ShowIndieAds.h"

#include "engine/core/Reflect.h"
#include "engine/ui/TestButtons.h"
#include "game/services/AddsCalling.h"
#include "game/services/ShowGameAds.h"

// The panel's buttons: 500 x 70 at x 700; the first has no action.
void ShowIndieAds::Update() {
    using engine::TestButtons;
    TestButtons::Button({700, 75, 500, 70}, "Show_Admob");
    // This rectangle is also that of "Load_FB_Native_Scene" in ShowGameAds, so the two panels must
    // not be enabled together; admobdemo shows one at a time.
    if (TestButtons::Button({700, 375, 500, 70}, "Show_Banners")) game::CallAds(&AddsCalling::Pannels_Banner);
    if (TestButtons::Button({700, 600, 500, 70}, "Show_AdC_Amazon")) AddsCalling::Amazon_Show_Ads();
    if (TestButtons::Button({700, 675, 500, 70}, "Load_FB_Native_Scene")) game::LoadNativeAdScene();
}

void ShowIndieAds::Register(engine::Registry& r) {
    r.Component<ShowIndieAds>("ShowIndieAds");
}
