/*
 * Takes the tile out of its list on creation, waits in a routine for the ad below it to load, then
 * puts it back at its old place. Awake reads the scroll view and the sibling index before it
 * detaches, because both depend on the old parent. Apart from that, Update polls the Hbanner
 * preference, where 0 is a request for the banner and 1 means it was handled.
 */
#include "game/services/LevelsAdsHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/ScrollView.h"
#include "game/frontend/PrefKeys.h"
#include "game/services/InHouseObjects.h"
#include "game/services/MainMenuIH.h"
#include "game/services/ScrollViewAdd.h"

using engine::Prefs;

void LevelsAdsHandler::Awake() {
    game::CreateInHouseAd("AdLoad");
    m_ScrollRect = gameObject()->GetComponentInParent<engine::ScrollView>();
    m_ScrollViewAdd = gameObject()->GetComponentInChildren<ScrollViewAdd>(true);
    c = transform()->SiblingIndex();
    transform()->SetParent(nullptr);
    if (!m_ScrollRect || !m_ScrollViewAdd) {
        engine::Log::Warningf(
            "LevelsAdsHandler {}: needs a ScrollView above it and a ScrollViewAdd below; the tile stays out "
            "of the list",
            gameObject()->Name());
        return;
    }
    StartRoutine(ReturnWhenLoaded());
}

engine::Routine LevelsAdsHandler::ReturnWhenLoaded() {
    while (!m_ScrollViewAdd || !m_ScrollViewAdd->AdLoaded) co_await engine::NextFrame();
    // The list may have gone while the routine waited.
    if (!m_ScrollRect) co_return;
    engine::Transform* content =
        m_ScrollRect->content ? m_ScrollRect->content->transform() : m_ScrollRect->transform();
    transform()->SetParent(content, false);
    // An index counts within the current parent, so it is set after SetParent.
    transform()->SetSiblingIndex(c);
    transform()->SetLocalScale(engine::Vector3::One());
}

void LevelsAdsHandler::Update() {
    if (Prefs::GetInt(PrefKeys::Hbanner) == 1 && Prefs::GetInt(PrefKeys::banner) != 0) {
        game::SetChildActive("Ban(Clone)", 0, true);
    } else if (Prefs::GetInt(PrefKeys::Hbanner) == 0) {
        // banners() may itself write Hbanner 0, so the 1 must follow it; otherwise this branch
        // would run again every frame.
        MainMenuIH::banners();
        Prefs::SetInt(PrefKeys::Hbanner, 1);
    }
}

void LevelsAdsHandler::Register(engine::Registry& r) {
    r.Component<LevelsAdsHandler>("LevelsAdsHandler")
        .Field("m_ScrollRect", &LevelsAdsHandler::m_ScrollRect, engine::kRuntime)
        .Field("m_ScrollViewAdd", &LevelsAdsHandler::m_ScrollViewAdd, engine::kRuntime)
        .Field("c", &LevelsAdsHandler::c, engine::kRuntime);
}
