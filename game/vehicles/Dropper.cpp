/*
 * Takes a dragged prop over from the finger and eases it into a fixed pose. OnTriggerEnter
 * compares the entering object with target and passes a match to DropObject, which keeps it in
 * dragger and sets Reached; from then on Update pulls it towards DropPos. ResetVal works on that
 * same dragger, so it has something to hand back only after a drop.
 */
#include "game/vehicles/Dropper.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "game/vehicles/DragObject.h"

void Dropper::Register(engine::Registry& r) {
    r.Component<Dropper, Lume::TriggerEvents>("Dropper")
        .Field("DropPos", &Dropper::DropPos)
        .Field("LerpTime", &Dropper::LerpTime)
        .Field("target", &Dropper::target, engine::kRuntime)
        .Field("Reached", &Dropper::Reached, engine::kRuntime)
        .Field("collider", &Dropper::collider, engine::kRuntime)
        .Field("dragger", &Dropper::dragger, engine::kRuntime)
        .Field("OnDrop", &Dropper::OnDrop)
        .Op("DropObject", &Dropper::DropObject)
        .Op("SetTarget", &Dropper::SetTarget)
        .Op("ResetVal", &Dropper::ResetVal);
}

void Dropper::Start() {
    collider = gameObject()->GetComponent<engine::Collider>();
}

// Anything else entering only gets the trigger zone's own lists.
void Dropper::OnTriggerEnter(engine::Collider* other) {
    Lume::TriggerEvents::OnTriggerEnter(other);
    // Objects are compared, not colliders, so a collider on a child object of the prop does not
    // count as the prop.
    if (!other || !target || other->gameObject() != target.Get()) return;
    if (auto* prop = other->gameObject()->GetComponent<DragObject>()) DropObject(prop);
}

void Dropper::OnTriggerExit(engine::Collider* other) {
    Lume::TriggerEvents::OnTriggerExit(other);
}

void Dropper::DropObject(DragObject* dragObject) {
    if (!dragObject) return;
    dragger = dragObject;
    dragObject->ReachedDestination(true);
    dragObject->SetEnabled(false);
    dragObject->transform()->SetParent(DropPos.Get(), true);
    Reached = true;
    if (collider) collider->SetEnabled(false);
    OnDrop.Invoke();
}

void Dropper::Update() {
    DragObject* prop = dragger.Get();
    if (!Reached || !prop || !DropPos) return;
    engine::Transform& t = *prop->transform();
    const float k = LerpTime * engine::Time::DeltaTime();
    // A frame covers the share k of the distance left, so the glide slows as it nears: with
    // LerpTime 10 and a frame of 0.02 s, k is 0.2 and a gap of 1 shrinks to 0.8, then 0.64. The
    // clamp keeps a long frame from overshooting.
    t.SetPosition(t.Position() + (DropPos->Position() - t.Position()) * std::clamp(k, 0.0f, 1.0f));
    t.SetRotation(engine::Slerp(t.Rotation(), DropPos->Rotation(), std::min(k, 1.0f)));
}

void Dropper::SetTarget(engine::GameObject* obj) {
    target = obj;
}

void Dropper::ResetVal() {
    DragObject* prop = dragger.Get();
    if (!prop) {
        engine::Log::Warningf("Dropper on {}: no prop to hand back", gameObject()->Path());
        return;
    }
    prop->ReachedDestination(false);
    prop->SetEnabled(true);
    prop->transform()->SetParent(nullptr, true);
    // Ends the pull in Update, which would otherwise draw the prop back to DropPos; dragger itself
    // is kept.
    Reached = false;
    if (collider) collider->SetEnabled(true);
}
