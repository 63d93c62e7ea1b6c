/*
 * Lets a pointer drag a prop in front of the camera and pulls it home when it is neither held nor
 * delivered. InUse and IsReached decide who moves it: the pointer events while it is held, Update
 * while both are false, and nothing here once it is delivered. A press prepares the depth and
 * offset that later drag events need. ReachedDestination switches between delivered and free.
 */
#include "game/vehicles/DragObject.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/ui/ColliderPointer.h"
#include "game/player/CameraManager.h"
#include "game/vehicles/Dropper.h"

void DragObject::Register(engine::Registry& r) {
    using D = DragObject;
    r.Component<D>("DragObject")
        .Field("Screen_Offset", &D::Screen_Offset)
        .Field("time", &D::time)
        .Field("DropZone", &D::DropZone)
        .Field("screenSpace", &D::screenSpace, engine::kRuntime)
        .Field("offset", &D::offset, engine::kRuntime)
        .Field("m_Transform", &D::m_Transform, engine::kRuntime)
        .Field("camera", &D::camera, engine::kRuntime)
        .Field("collider", &D::collider, engine::kRuntime)
        .Field("IsReached", &D::IsReached, engine::kRuntime)
        .Field("InUse", &D::InUse, engine::kRuntime)
        .Field("OnDrag", &D::OnDrag)
        .Field("OnDown", &D::OnDown)
        .Op("ReachedDestination", &D::ReachedDestination);
}

// Presses on colliders are only looked for once something listens for them.
void DragObject::OnEnable() {
    engine::ColliderPointer::Get();
}

void DragObject::Start() {
    // Despite its name this is a position: the home that Update glides back to.
    m_Transform = transform()->Position();
    collider = gameObject()->GetComponent<engine::Collider>();
    StartRoutine(FindCamera());
}

engine::Routine DragObject::FindCamera() {
    // The camera manager may appear after this object starts, so the search waits for it. Until it
    // ends camera stays empty and presses are refused.
    co_await engine::WaitUntil([] { return Lume::CameraManager::Instance() != nullptr; });
    if (engine::CameraController* brain = Lume::CameraManager::Instance()->CameraBrain.Get())
        camera = brain->gameObject()->GetComponent<engine::Camera>();
}

void DragObject::Update() {
    if (IsReached || InUse) return;
    engine::Transform& t = *transform();
    // time acts as a rate: 5 at a frame of 0.02 s gives 0.1, a tenth of the remaining way. A frame
    // of 0.5 s would give 2.5, and the clamp to 1 lands the prop at home and not beyond it.
    const float k = std::clamp(time * engine::Time::DeltaTime(), 0.0f, 1.0f);
    t.SetPosition(t.Position() + (m_Transform - t.Position()) * k);
}

engine::Vector3 DragObject::PointerWorld(engine::Vector2 pointer) const {
    // The pointer has no depth of its own, so it borrows the one stored at the press, which keeps
    // the prop at that distance from the camera.
    return camera->ScreenToWorldPoint({pointer.x, pointer.y, screenSpace.z});
}

// Pressing makes this prop its zone's target, even once it has been dropped there.
void DragObject::OnColliderPointerDown(const engine::ColliderPointerEvent& event) {
    if (Dropper* zone = DropZone.Get()) zone->target = gameObject();
    if (IsReached) return;
    if (!camera) {
        engine::Log::Warningf("DragObject on {}: no camera to drag with yet", gameObject()->Path());
        return;
    }
    InUse = true;
    // Has to come before the offset, because PointerWorld reads the z stored here.
    screenSpace = camera->WorldToScreenPoint(transform()->Position());
    // Keeps the grabbed point under the finger: a prop at x 3 pressed at x 2.5 has offset 0.5, so
    // a pointer at x 4 puts it at 4.5 with no jump to its centre.
    offset = transform()->Position() - PointerWorld(event.position);
    OnDown.Invoke();
}

void DragObject::OnColliderPointerDrag(const engine::ColliderPointerEvent& event) {
    // InUse is false when the press was refused for want of a camera, so the drag that follows is
    // ignored too.
    if (IsReached || !InUse || !camera) return;
    transform()->SetPosition(PointerWorld(event.position) + offset);
    OnDrag.Invoke();
}

void DragObject::OnColliderPointerUp(const engine::ColliderPointerEvent& /*event*/) {
    // Nothing moves at once; the next Update starts the glide home unless the prop has been
    // delivered.
    InUse = false;
}

// A prop taken over while still held is let go: its zone may hand it back (ResetVal) before the finger
// lifts, and it must then glide home.
void DragObject::ReachedDestination(bool status) {
    IsReached = status;
    InUse = false;
    // A delivered prop stops taking part in collisions and presses; status false turns its
    // collider on again.
    if (collider) collider->SetEnabled(!status);
}
