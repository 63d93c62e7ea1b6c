/*
 * Feeds touches and the left mouse button into one press, move and lift sequence for scene
 * objects. Tick runs as a world phase and passes each pointer on by its id. Press finds the object
 * under the pointer and stores it in held_; Move and Lift work only on what is stored there, so a
 * pointer that pressed nothing stays silent until its next press. In each step held_ is brought up
 * to date before the handlers run.
 */
#include "engine/ui/ColliderPointer.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/HandlerCalls.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

ColliderPointerEvent EventAt(int pointer, Vector2 position, Vector2 delta, GameObject* pressed) {
    ColliderPointerEvent e{pointer, position, delta, {}, pressed};
    // Without a main camera the ray keeps its default value, and the event is still delivered.
    if (Camera* camera = Camera::Main()) e.ray = camera->ScreenPointToRay(position);
    return e;
}

// Tests the component's type only, so a disabled handler still makes its trigger zone take the
// press.
bool Listens(const GameObject& object) {
    for (const auto& component : object.Components())
        if (dynamic_cast<ColliderPressHandler*>(component.get()) ||
            dynamic_cast<ColliderDragHandler*>(component.get()))
            return true;
    return false;
}

}  // namespace

ColliderPointer::ColliderPointer(World& world) {
    world.AddPhase(FrameWork::ColliderPointers, [this] { Tick(); });
}

ColliderPointer& ColliderPointer::Get() {
    return World::Current().Service<ColliderPointer>();
}

void ColliderPointer::Tick() {
    for (int i = 0; i < Input::TouchCount(); ++i) {
        const Touch touch = Input::GetTouch(i);
        // The mouse's own touch is the mouse button, followed below.
        if (touch.fromMouse) continue;
        switch (touch.phase) {
            case TouchPhase::Began:
                Press(touch.fingerId, touch.position);
                break;
            case TouchPhase::Moved:
                Move(touch.fingerId, touch.position);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                Lift(touch.fingerId, touch.position);
                break;
            case TouchPhase::Stationary:
                break;
        }
    }
    const Vector2 mouse = Input::MousePosition();
    // Down, held and up are tested in this order, so a click that starts and ends within one frame
    // is pressed before it is lifted.
    if (Input::GetMouseButtonDown(0)) Press(kMousePointer, mouse);
    if (Input::GetMouseButton(0)) Move(kMousePointer, mouse);
    if (Input::GetMouseButtonUp(0)) Lift(kMousePointer, mouse);
}

// An invisible trigger zone that nobody listens to (a character's detection box, a level's zone) lets
// the press through to what lies behind it; a solid collider always takes it.
GameObject* ColliderPointer::ObjectAt(Vector2 screenPoint) {
    if (auto* ui = World::Current().FindService<UiSystem>(); ui && ui->Raycast(screenPoint)) return nullptr;
    Camera* camera = Camera::Main();
    if (!camera) return nullptr;
    const Ray ray = camera->ScreenPointToRay(screenPoint);
    // The first acceptable hit wins, so the loop depends on the hits coming from near to far.
    for (const RaycastHit& hit : Physics::RaycastAll(ray.origin, ray.direction)) {
        if (!hit.collider) continue;
        GameObject* object = hit.collider->gameObject();
        if (!hit.collider->isTrigger || Listens(*object)) return object;
    }
    return nullptr;
}

void ColliderPointer::Press(int pointer, Vector2 screenPoint) {
    // Drops whatever this id still held, so that a press on empty space does not leave an earlier
    // object following the pointer.
    held_.erase(pointer);
    GameObject* object = ObjectAt(screenPoint);
    if (!object) return;
    held_[pointer] = {object, screenPoint};
    const ColliderPointerEvent e = EventAt(pointer, screenPoint, {}, object);
    SendToHandlers<ColliderPressHandler>(object, "OnColliderPressed",
                                         [](ColliderPressHandler& h) { h.OnColliderPressed(); });
    SendToHandlers<ColliderDragHandler>(object, "OnColliderPointerDown",
                                        [&](ColliderDragHandler& h) { h.OnColliderPointerDown(e); });
}

void ColliderPointer::Move(int pointer, Vector2 screenPoint) {
    auto it = held_.find(pointer);
    // An unmoved pointer sends no drag: going from (10, 10) to (14, 10) gives a delta of (4, 0),
    // and a second call at (14, 10) returns here.
    if (it == held_.end() || it->second.position == screenPoint) return;
    const ColliderPointerEvent e =
        EventAt(pointer, screenPoint, screenPoint - it->second.position, it->second.object.Get());
    it->second.position = screenPoint;
    SendToHandlers<ColliderDragHandler>(e.pressed, "OnColliderPointerDrag",
                                        [&](ColliderDragHandler& h) { h.OnColliderPointerDrag(e); });
}

// A lift may come with a last movement (a touch that ends elsewhere): the handlers hear it as a drag
// first.
void ColliderPointer::Lift(int pointer, Vector2 screenPoint) {
    Move(pointer, screenPoint);
    // Looked up only after Move, which has run handler code and does not tell whether the pointer
    // is held.
    auto it = held_.find(pointer);
    if (it == held_.end()) return;
    // Copied because erasing the entry destroys the stored reference, which is still needed for
    // the event and the call.
    const Ref<GameObject> object = it->second.object;
    held_.erase(it);
    const ColliderPointerEvent e = EventAt(pointer, screenPoint, {}, object.Get());
    SendToHandlers<ColliderDragHandler>(object.Get(), "OnColliderPointerUp",
                                        [&](ColliderDragHandler& h) { h.OnColliderPointerUp(e); });
}

}  // namespace engine
