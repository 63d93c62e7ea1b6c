/*
 * Gathers the Register calls of the service components behind one function, so that a caller needs
 * only this function and a registry. Each class describes itself: its static Register passes on
 * its component name and, where it has them, its fields and operations. Those names are text that
 * other code matches, such as the method names given to Invoke, so a type has to be registered
 * before they can be resolved.
 */
#include "game/services/RegisterServicesTypes.h"

#include "game/services/AddData.h"
#include "game/services/AddIds.h"
#include "game/services/Adds.h"
#include "game/services/AddsCalling.h"
#include "game/services/AdmobNative.h"
#include "game/services/AdmobScript.h"
#include "game/services/AppItem.h"
#include "game/services/AppListView.h"
#include "game/services/BannerStripKeeper.h"
#include "game/services/BundleIdList.h"
#include "game/services/DOYU.h"
#include "game/services/DOYU1.h"
#include "game/services/DeviceTypeChecker.h"
#include "game/services/GoAwayAtEscapeKey.h"
#include "game/services/GoogleAnalytics.h"
#include "game/services/GoogleAnalytics_Amazon.h"
#include "game/services/GoogleAnalytics_Android.h"
#include "game/services/GoogleAnalytics_iOS.h"
#include "game/services/Hbanner.h"
#include "game/services/HideBanner.h"
#include "game/services/HideBanner1.h"
#include "game/services/HideInFamilyBuild.h"
#include "game/services/LevelAdSet.h"
#include "game/services/LevelsAdsHandler.h"
#include "game/services/MainMenuIH.h"
#include "game/services/MoreAppsDescriptor.h"
#include "game/services/MoreAppsHandler.h"
#include "game/services/NativeAdsController.h"
#include "game/services/NutralBuild.h"
#include "game/services/PopupView.h"
#include "game/services/ScrollViewAdd.h"
#include "game/services/ShowGameAds.h"
#include "game/services/ShowIndieAds.h"
#include "game/services/admobdemo.h"
#include "game/services/disable_em.h"
#include "game/services/disapleit.h"
#include "game/services/firebaseAnalytics.h"
#include "game/services/load.h"

namespace game {

// A component added to this group needs both its include and its call here. The compiler doesn't
// report a call that was left out.
void RegisterServicesTypes(engine::Registry& registry) {
    // Advertisements.
    AddIds::Register(registry);
    AddData::Register(registry);
    Adds::Register(registry);
    AddsCalling::Register(registry);
    AdmobNative::Register(registry);
    NativeAdsController::Register(registry);
    // This panel and the next are separate components; admobdemo switches between the objects
    // assigned to it and doesn't create the panels itself.
    ShowGameAds::Register(registry);
    ShowIndieAds::Register(registry);
    admobdemo::Register(registry);
    AdmobScript::Register(registry);
    // Cross-promotion.
    AppItem::Register(registry);
    MoreAppsDescriptor::Register(registry);
    BundleIdList::Register(registry);
    // Exposes AdLoaded, which the component recomputes in Update from its first child.
    ScrollViewAdd::Register(registry);
    AppListView::Register(registry);
    MoreAppsHandler::Register(registry);
    // Analytics.
    GoogleAnalytics::Register(registry);
    GoogleAnalytics_Android::Register(registry);
    GoogleAnalytics_Amazon::Register(registry);
    GoogleAnalytics_iOS::Register(registry);
    // Registers the name alone, with no fields or operations.
    firebaseAnalytics::Register(registry);
    // Pop-ups.
    PopupView::Register(registry);
    // In-house banner scripts.
    DeviceTypeChecker::Register(registry);
    MainMenuIH::Register(registry);
    LevelsAdsHandler::Register(registry);
    HideBanner::Register(registry);
    HideBanner1::Register(registry);
    Hbanner::Register(registry);
    BannerStripKeeper::Register(registry);
    GoAwayAtEscapeKey::Register(registry);
    // The overlay's "NOW" operation is registered by this call; its Start schedules the method
    // under that name.
    load::Register(registry);
    // As with load, the delayed "disable" step is looked up by the name registered here.
    disapleit::Register(registry);
    disable_em::Register(registry);
    // Registers "OnDisable" as an operation because Start also runs it through a timer, besides
    // the engine's own callback.
    NutralBuild::Register(registry);
    DOYU::Register(registry);
    DOYU1::Register(registry);
    LevelAdSet::Register(registry);
    HideInFamilyBuild::Register(registry);
}

}  // namespace game
