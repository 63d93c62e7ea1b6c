/*
 * Check runs the event list while the preference is 0 and then stores 1, so later checks do
 * nothing.
 */
#include "game/frontend/TutorialPrefCheck.h"

#include "engine/core/Reflect.h"
#include "engine/platform/Prefs.h"

void TutorialPrefCheck::Check() {
    if (engine::Prefs::GetInt(Pref) != 0) return;
    IfFirstTime.Invoke();
    // Written after the list, so a status the list itself sets under this key ends as 1.
    engine::Prefs::SetInt(Pref, 1);
}

void TutorialPrefCheck::ChangeStatus(int status) {
    engine::Prefs::SetInt(Pref, status);
}

void TutorialPrefCheck::Register(engine::Registry& r) {
    r.Component<TutorialPrefCheck>("TutorialPrefCheck")
        .Field("Pref", &TutorialPrefCheck::Pref)
        .Field("IfFirstTime", &TutorialPrefCheck::IfFirstTime)
        .Op("Check", &TutorialPrefCheck::Check)
        .Op("ChangeStatus", &TutorialPrefCheck::ChangeStatus);
}
