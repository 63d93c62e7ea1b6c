/*
 * Brings up native pop-ups from a delayed check after Start, a per-frame connection test in
 * Update, and operations registered by name. Answers don't return from the Show calls: they arrive
 * later at the completion handlers that OnEnable adds and OnDisable removes. A rate-us answer is
 * kept in the preferences, where the next delayed check reads it. The offline flag lives in a
 * world service, so the instances in one world share it.
 */
#include "game/services/PopupView.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/platform/NativePopups.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Reachability.h"
#include "game/frontend/PrefKeys.h"
#include "game/services/AddIds.h"
#include "game/services/FamilyBuild.h"
#include "game/services/GoogleAnalytics.h"
#include "game/services/StoreLinks.h"

using engine::NativePopups;
using engine::PopupKind;
using engine::PopupState;

namespace {

constexpr float kRateUsDelay = 2;

// The run's one offline message: a world is one run of the program.
struct OfflineMessage : engine::WorldService {
    bool pending = true;
};

void LogRateUsAnswer(PopupState state) {
    switch (state) {
        case PopupState::RATED:
            engine::Log::Info("Rate Button pressed");
            break;
        case PopupState::REMIND:
            engine::Log::Info("Remind Button pressed");
            break;
        case PopupState::DECLINED:
            engine::Log::Info("Declined Button pressed");
            break;
        // REMIND above and the states that end here leave "MGRU" as it is, so a later start can
        // ask again.
        default:
            break;
    }
    // A player who rated or said no is not asked again.
    if (state == PopupState::RATED || state == PopupState::DECLINED) engine::Prefs::SetInt(PrefKeys::MGRU, 1);
}

void LogDialogAnswer(PopupState state) {
    if (state == PopupState::NO) engine::Log::Info("No button pressed");
    if (state == PopupState::YES) engine::Log::Info("Yes button pressed");
}

}  // namespace

// Reads the shared flag and not the connection: it stays true, online or offline, until Update has
// shown the message.
bool PopupView::internet() {
    return engine::World::Current().Service<OfflineMessage>().pending;
}

void PopupView::OnEnable() {
    NativePopups& popups = NativePopups::Get();
    handlers_[0] = popups.AddCompletionHandler(PopupKind::RateUs, this, LogRateUsAnswer);
    handlers_[1] = popups.AddCompletionHandler(PopupKind::Dialog, this, LogDialogAnswer);
    handlers_[2] = popups.AddCompletionHandler(PopupKind::Message, this,
                                               [](PopupState) { engine::Log::Info("Ok button Clicked"); });
}

void PopupView::OnDisable() {
    // Each id is swapped for 0 as it is handed over, so no id of a removed handler stays behind
    // before OnEnable fills the array again.
    for (int& id : handlers_) NativePopups::Get().RemoveCompletionHandler(std::exchange(id, 0));
}

void PopupView::Start() {
    Invoke("ShowRNow", kRateUsDelay);
}

void PopupView::ShowRNow() {
    // Both preferences guard the timed request only; a direct call of OnRatePopUp skips them. With
    // "POP" 1 and "MGRU" 0 it asks, and once a rating has set "MGRU" to 1 it doesn't.
    if (engine::Prefs::GetInt(PrefKeys::POP) == 1 && engine::Prefs::GetInt(PrefKeys::MGRU) == 0) OnRatePopUp();
}

void PopupView::OnRatePopUp() {
    if constexpr (game::kFamilyBuild) return;
    NativePopups::ShowRateUs("Like this game?", "Please take a moment to rate it. Thanks for your support!",
                             "Rate Now", "Later", "", game::StorePage(AddIds::Get().Package));
    // The pop-up has already been requested, so an exception from the analytics is logged here and
    // doesn't reach the caller.
    try {
        GoogleAnalytics::Shared().LogScreen("RUR");
    } catch (...) {
        engine::Log::Info("Analytic Error");
    }
}

void PopupView::Update() {
    OfflineMessage& message = engine::World::Current().Service<OfflineMessage>();
    // The flag is tested first, so the connection is no longer queried once the message has been
    // shown.
    if (!message.pending || engine::Reachability::IsReachable()) return;
    OnMessagePopUp();
    // Without this the message would be requested again on every offline frame.
    message.pending = false;
}

void PopupView::OnMessagePopUp() {
    NativePopups::ShowMessage("No Internet!", "Please connect to internet and try again.", "Retry");
}

void PopupView::OnDialogPopUp() {
    NativePopups::ShowDialog("Stop playing?", "Do you want to leave the game for now?", "Yes", "No");
}

void PopupView::Register(engine::Registry& r) {
    r.Component<PopupView>("PopupView")
        .Op("ShowRNow", &PopupView::ShowRNow)
        .Op("OnRatePopUp", &PopupView::OnRatePopUp)
        .Op("OnMessagePopUp", &PopupView::OnMessagePopUp)
        .Op("OnDialogPopUp", &PopupView::OnDialogPopUp);
}
