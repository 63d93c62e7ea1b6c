/*
 * Chooses the level to run by matching the stored "Activity" preference against each entry's
 * LevelIndex, then passes complete, fail and skip requests to the activity it chose.
 * currentActivity joins the two halves: NextActivity sets it, and Current reads it for the
 * forwarding methods. Next and NexActivityUnlock only change preferences, so the switch to another
 * level waits until NextActivity runs again.
 */
#include "game/core/ActivityManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "game/core/Activity.h"
#include "game/core/GameAnalytics.h"
#include "game/frontend/PrefKeys.h"

namespace Lume {

// currentActivity is set before the object is switched on, so the activity's creation step (when its
// object was inactive in the scene data) can tell it has been chosen.
void ActivityManager::NextActivity() {
    // All listed activities go off before the search, so a level without an entry leaves none of
    // them on.
    for (const ActivityData& entry : Activity)
        if (entry.m_Activity) entry.m_Activity->gameObject()->SetActive(false);
    const int level = engine::Prefs::GetInt(PrefKeys::Activity);
    // The first entry with the stored level wins: with indices 1, 2, 2 and a stored 2, the third
    // entry is not reached.
    for (const ActivityData& entry : Activity) {
        if (entry.LevelIndex != level) continue;
        if (!entry.m_Activity) {
            engine::Log::Errorf("{}: the entry for level {} names no activity", gameObject()->Path(), level);
            return;
        }
        currentActivity = entry.m_Activity;
        entry.m_Activity->gameObject()->SetActive(true);
        return;
    }
    engine::Log::Errorf("{}: no activity has LevelIndex {} (\"Activity\"), so no level starts",
                        gameObject()->Path(), level);
}

void ActivityManager::CurrentActivityComplete() {
    // The class name is qualified because the member list Activity hides it inside this class.
    if (Lume::Activity* activity = Current("CurrentActivityComplete")) {
        activity->ActivityComplete();
        ReportActivity(activity->gameObject()->Name() + " Skip");
    }
}

void ActivityManager::CurrentActivityFailed() {
    if (Lume::Activity* activity = Current("CurrentActivityFailed")) activity->ActivityFailed();
}

void ActivityManager::SkipActivity() {
    if (Lume::Activity* activity = Current("SkipActivity")) activity->ActivitySkipped();
}

void ActivityManager::Next() {
    engine::Prefs::SetInt(PrefKeys::Activity, engine::Prefs::GetInt(PrefKeys::Activity) + 1);
}

// Must run before Next moves the level on. With "Activity" 3 and "UnlockLevel" 3 it stores 4, and
// a replay of level 2 changes nothing. After Next, 4 would no longer equal 3 and no level would be
// unlocked.
void ActivityManager::NexActivityUnlock() {
    const int unlocked = engine::Prefs::GetInt(PrefKeys::UnlockLevel);
    if (engine::Prefs::GetInt(PrefKeys::Activity) == unlocked)
        engine::Prefs::SetInt(PrefKeys::UnlockLevel, unlocked + 1);
}

void ActivityManager::timescale(float t) {
    engine::Time::SetTimeScale(t);
}

Lume::Activity* ActivityManager::Current(const char* operation) const {
    if (!currentActivity)
        engine::Log::Errorf("{}: {} has no current activity to act on", gameObject()->Path(), operation);
    return currentActivity.Get();
}

void ActivityManager::Register(engine::Registry& r) {
    r.Component<ActivityManager>("Lume.ActivityManager")
        .Field("Activity", &ActivityManager::Activity)
        .Field("currentActivity", &ActivityManager::currentActivity, engine::kRuntime)
        .Op("Init", &ActivityManager::Init)
        .Op("NextActivity", &ActivityManager::NextActivity)
        .Op("CurrentActivityComplete", &ActivityManager::CurrentActivityComplete)
        .Op("CurrentActivityFailed", &ActivityManager::CurrentActivityFailed)
        .Op("SkipActivity", &ActivityManager::SkipActivity)
        .Op("Next", &ActivityManager::Next)
        .Op("NexActivityUnlock", &ActivityManager::NexActivityUnlock)
        .Op("timescale", &ActivityManager::timescale);
}

}  // namespace Lume
