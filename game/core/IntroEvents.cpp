/*
 * Switches the cameras on before the start list runs and off before the end list runs, so a list
 * entry has the last word on their state.
 */
#include "game/core/IntroEvents.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

void IntroEvents::Register(engine::Registry& r) {
    r.Component<IntroEvents>("IntroEvents")
        .Field("Cameras", &IntroEvents::Cameras)
        .Field("OnTimelineStart", &IntroEvents::OnTimelineStart)
        .Field("OnTimelineEnd", &IntroEvents::OnTimelineEnd);
}

void IntroEvents::OnEnable() {
    if (Cameras) Cameras->SetActive(true);
    OnTimelineStart.Invoke();
}

void IntroEvents::OnDisable() {
    // Also done during destruction, when just the end list is held back.
    if (Cameras) Cameras->SetActive(false);
    // As with TimelineEvents: destroyed while it played is not its end.
    if (!gameObject()->IsDestroyPending()) OnTimelineEnd.Invoke();
}
