/*
 * Runs one level activity from its start to completion, failure or skip. Enabling the object
 * places the player, reports the start and, after a delay, runs the OnInit list. The three endings
 * share a pattern: HUD message, reward where one is due, analytics report, then an event list. A
 * missing HUD, save manager or game manager is logged and the remaining steps still run.
 */
#include "game/core/Activity.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "game/core/ActivityManager.h"
#include "game/core/GameAnalytics.h"
#include "game/core/GameManager.h"
#include "game/core/UIManager.h"
#include "game/frontend/SaveManager.h"

namespace Lume {

// No activity runs before ActivityManager chooses one. An activity whose object was inactive in the
// scene data wakes only when the manager switches it on, and must not switch itself off again then.
void Activity::Awake() {
    // The manager has to set currentActivity before it switches the object on; otherwise this
    // check fails and the activity turns itself off. Without a manager it turns itself off too.
    const ActivityManager* manager = ActivityManager::Instance();
    if (manager && manager->currentActivity == this) return;
    gameObject()->SetActive(false);
}

// Runs at each enabling, so switching the object off and on places the player and starts the
// OnInit delay again.
void Activity::OnEnable() {
    Init();
    StartRoutine(StartDelay());
}

void Activity::Init() {
    // Fetched at each start, ahead of the endings that show their message through it.
    UI = UIManager::Instance();
    if (PlayerInitPosition) {
        if (GameManager* gm = GameManager::Instance())
            gm->SetPlayerPosition(PlayerInitPosition.Get());
        else
            engine::Log::Errorf("{}: no GameManager to place the player", gameObject()->Path());
    }
    ReportActivity(gameObject()->Name() + " Activity Start");
}

// Runs the OnInit list again after its delay, without placing the player or reporting a new start.
void Activity::OnActivityInit() {
    StartRoutine(StartDelay());
}

engine::Routine Activity::StartDelay() {
    // The delay is counted from the enabling or from OnActivityInit, whichever started this
    // routine.
    co_await engine::WaitSeconds(OnInitDelayTimer);
    if (!OnInit.Empty()) OnInit.Invoke();
}

// The wait is the argument passed by the event list; the completion itself is the overload without
// arguments.
void Activity::ActivityComplete(float delay) {
    StartRoutine(CompleteAfter(delay));
}

engine::Routine Activity::CompleteAfter(float delay) {
    co_await engine::WaitSeconds(delay);
    ActivityComplete();
}

void Activity::ActivityComplete() {
    if (UIManager* ui = Hud("completion")) ui->MissionComplete(Cash);
    Pay();
    ReportActivity(gameObject()->Name() + " Activity Completed");
    // Comes last, so the listeners run when the reward has been handed over and the completion
    // reported.
    if (!OnComplete.Empty()) OnComplete.Invoke();
}

// The only ending without a reward.
void Activity::ActivityFailed() {
    if (UIManager* ui = Hud("failure")) ui->MissionFailed();
    ReportActivity(gameObject()->Name() + " Activity Failed");
    if (!OnFailed.Empty()) OnFailed.Invoke();
}

// A skip runs the completion list: there is no list of its own.
void Activity::ActivitySkipped() {
    // A skip shows its own message but pays the same Cash as a completion.
    if (UIManager* ui = Hud("skip")) ui->MissionSkip(Cash);
    Pay();
    ReportActivity(gameObject()->Name() + " Activity Skipped");
    if (!OnComplete.Empty()) OnComplete.Invoke();
}

// Returns null after logging, so callers test the result and carry on without a message; step only
// names the missing message in the log.
UIManager* Activity::Hud(const char* step) const {
    if (!UI) engine::Log::Errorf("{}: no UIManager (HUD) to show the {}", gameObject()->Path(), step);
    return UI.Get();
}

// The reward is added to the saved cash; without a SaveManager the amount is logged and the ending
// still goes through.
void Activity::Pay() const {
    if (SaveManager* cash = SaveManager::Instance())
        cash->AddCash(Cash);
    else
        engine::Log::Errorf("{}: no SaveManager in the loaded scenes, the reward of {} is not paid",
                            gameObject()->Path(), Cash);
}

// ActivityComplete(float) is the event lists' entry; the immediate completion has no argument and is
// reached through ActivityManager.CurrentActivityComplete.
void Activity::Register(engine::Registry& r) {
    // The cast below selects the overload with a delay for the event lists.
    r.Component<Activity>("Lume.Activity")
        .Field("PlayerInitPosition", &Activity::PlayerInitPosition)
        .Field("Cash", &Activity::Cash)
        .Field("OnInitDelayTimer", &Activity::OnInitDelayTimer)
        .Field("OnCompleteDelayTimer", &Activity::OnCompleteDelayTimer)
        .Field("OnInit", &Activity::OnInit)
        .Field("OnComplete", &Activity::OnComplete)
        .Field("OnFailed", &Activity::OnFailed)
        .Field("UI", &Activity::UI, engine::kRuntime)
        .Op("Init", &Activity::Init)
        .Op("OnActivityInit", &Activity::OnActivityInit)
        .Op("ActivityComplete", static_cast<void (Activity::*)(float)>(&Activity::ActivityComplete))
        .Op("ActivityFailed", &Activity::ActivityFailed)
        .Op("ActivitySkipped", &Activity::ActivitySkipped);
}

}  // namespace Lume
