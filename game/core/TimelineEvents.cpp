/*
 * Ties cut-scene mode to the enabled state of this component. OnEnable switches the other
 * characters, the TimelineManager and the player over and then runs the start list; OnDisable
 * switches them back and then runs the end list, so deactivating the object counts as the end of
 * the cut-scene.
 */
#include "game/core/TimelineEvents.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "game/core/GameManager.h"
#include "game/core/TimelineHandler.h"
#include "game/core/TimelineManager.h"

void TimelineEvents::Register(engine::Registry& r) {
    r.Component<TimelineEvents>("TimelineEvents")
        .Field("SkipAble", &TimelineEvents::SkipAble)
        .Field("Cameras", &TimelineEvents::Cameras)
        .Field("OtherCharacters", &TimelineEvents::OtherCharacters)
        .Field("OnTimelineStart", &TimelineEvents::OnTimelineStart)
        .Field("OnTimelineEnd", &TimelineEvents::OnTimelineEnd)
        .Field("ActivePlayer", &TimelineEvents::ActivePlayer);
}

// Empty or dead references in the list are skipped.
void TimelineEvents::SetOthers(bool timeline) {
    for (const engine::Ref<TimelineHandler>& handler : OtherCharacters)
        if (TimelineHandler* h = handler.Get()) h->IsTimeLine(timeline);
}

void TimelineEvents::ShowPlayer(bool shown) {
    Lume::GameManager* gm = Lume::GameManager::Instance();
    if (!gm) return;
    // The player object and PlayerMesh are switched separately, as either may be unset.
    if (gm->Player) gm->Player->gameObject()->SetActive(shown);
    if (gm->PlayerMesh) gm->PlayerMesh->SetActive(shown);
}

void TimelineEvents::OnEnable() {
    if (Cameras) Cameras->SetActive(true);
    SetOthers(true);
    Lume::TimelineManager* manager = Lume::TimelineManager::Instance();
    if (!manager) engine::Log::Errorf("TimelineEvents on {}: no TimelineManager", gameObject()->Path());
    // Without a manager the cameras, characters and start list still run; only the skip button and
    // the mode switch are left out.
    if (manager) {
        manager->SkipButtonHandler(SkipAble);
        manager->isTimeLine(true);
    }
    // OnDisable tests the same flag, so if ActivePlayer became true while the cut-scene runs, the
    // player would stay hidden afterwards.
    if (!ActivePlayer) ShowPlayer(false);
    OnTimelineStart.Invoke();
}

void TimelineEvents::OnDisable() {
    if (Cameras) Cameras->SetActive(false);
    SetOthers(false);
    if (!ActivePlayer) ShowPlayer(true);
    if (Lume::TimelineManager* manager = Lume::TimelineManager::Instance()) {
        manager->SkipButtonHandler(false);
        manager->isTimeLine(false);
    }
    // Destroyed while it played (its scene unloaded as the player left the level), the cut-scene has not
    // ended: its end list would carry the level on, completing or failing it after the player has gone.
    if (!gameObject()->IsDestroyPending()) OnTimelineEnd.Invoke();
}
