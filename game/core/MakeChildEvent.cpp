/*
 * Re-parents a matching collider's transform, then runs the enter or exit list, so the list
 * already sees the new parent.
 */
#include "game/core/MakeChildEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/core/TriggerEvents.h"

void MakeChildEvent::Register(engine::Registry& r) {
    r.Component<MakeChildEvent>("MakeChildEvent")
        .Field("TriggerTags", &MakeChildEvent::TriggerTags)
        .Field("OnTriggerEnterEvent", &MakeChildEvent::OnTriggerEnterEvent)
        .Field("OnTriggerExitEvent", &MakeChildEvent::OnTriggerExitEvent);
}

void MakeChildEvent::OnTriggerEnter(engine::Collider* other) {
    for (const std::string& tag : TriggerTags) {
        // The loop goes on after a match, so the list runs once for each entry of TriggerTags that
        // matches.
        if (!Lume::TriggerEvents::CheckTags(other, tag)) continue;
        other->transform()->SetParent(transform(), true);
        OnTriggerEnterEvent.Invoke();
    }
}

void MakeChildEvent::OnTriggerExit(engine::Collider* other) {
    for (const std::string& tag : TriggerTags) {
        if (!Lume::TriggerEvents::CheckTags(other, tag)) continue;
        // Leaving puts the object at the scene root, not under the parent it had before entering.
        other->transform()->SetParent(nullptr, true);
        OnTriggerExitEvent.Invoke();
    }
}
