/*
 * Turns the build's ad choices into preference flags in Awake, which other ad code reads later,
 * and does the one-time launch work in Start. The order of writes in Awake matters, as some flags
 * are derived from or replaced by others.
 */
#include "game/services/Adds.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "game/frontend/PrefKeys.h"
#include "game/services/FamilyBuild.h"
#include "game/services/InHouseObjects.h"

using engine::Prefs;

void Adds::Awake() {
    // SmartBanner wins over TopBanner when both are set, giving 1. With adspur non-zero the stored
    // banner value is left alone.
    if (Prefs::GetInt(PrefKeys::adspur) == 0) Prefs::SetInt(PrefKeys::banner, SmartBanner ? 1 : TopBanner ? 2 : 0);
    Prefs::SetInt(PrefKeys::Hbanner, 0);
    Prefs::SetInt(PrefKeys::TwoAds, 0);
    Prefs::SetInt(PrefKeys::refresh, 0);
    // Reads back the banner value, so it has to follow the line that may write it.
    Prefs::SetInt(PrefKeys::disapleit, Prefs::GetInt(PrefKeys::banner) != 0 ? 1 : 0);
    // The family build is a family build whatever the scene says: the in-house ads remove themselves.
    Prefs::SetInt(PrefKeys::IsFamily, IsFamily || game::kFamilyBuild ? 1 : 0);
    // Comes after the general IsFamily write and has the last word: with both IsFamily and
    // IsAmazon set, the flag ends as 0.
    if (IsAmazon) {
        Prefs::SetInt(PrefKeys::AmazonAds, 1);
        Prefs::SetInt(PrefKeys::IsFamily, 0);
    } else {
        Prefs::SetInt(PrefKeys::AmazonAds, 0);
    }
    Prefs::SetInt(PrefKeys::Show_Ads, 1);
}

void Adds::Start() {
    game::KeepAcrossScenes(gameObject());
    engine::Application::KeepScreenAwake();
    game::CreateInHouseAd("Notification");
}

void Adds::Register(engine::Registry& r) {
    r.Component<Adds>("Adds")
        .Field("SmartBanner", &Adds::SmartBanner)
        .Field("TopBanner", &Adds::TopBanner)
        .Field("IsFamily", &Adds::IsFamily)
        .Field("IsAmazon", &Adds::IsAmazon);
}
