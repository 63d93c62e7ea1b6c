/*
 * Keeps a record for each pointer from its Began phase to Ended or Canceled, and turns the phases
 * into handler calls. The press and drag targets are chosen when the pointer goes down, while the
 * object under it comes fresh with each call. Feed runs Move before Release even on the last
 * phase, so the final position can still start a drag and rule out the click.
 */
#include "engine/ui/PointerDispatcher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/HandlerCalls.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
namespace {

template <class H>
bool Handles(const GameObject& object) {
    for (const auto& c : object.Components())
        if (dynamic_cast<const H*>(c.get()) && ReceivesCalls(c.get())) return true;
    return false;
}

template <class... H>
GameObject* NearestHandling(GameObject* from) {
    for (Transform* t = from ? from->transform() : nullptr; t; t = t->Parent())
        if ((Handles<H>(*t->gameObject()) || ...)) return t->gameObject();
    return nullptr;
}

}  // namespace

void PointerDispatcher::Feed(int pointerId, Vector2 position, TouchPhase phase, GameObject* hit) {
    if (phase == TouchPhase::Began) {
        // A new Began for an id discards whatever state an earlier press left under it.
        Pointer& p = pointers_[pointerId] = Pointer{};
        p.event.pointerId = pointerId;
        p.event.position = p.event.pressPosition = position;
        p.event.hovered = hit;
        // An object that handles only release or click is also remembered as pressed, though it
        // has no OnPress to receive.
        p.press = NearestHandling<PressHandler, ReleaseHandler, ClickHandler>(hit);
        p.drag = NearestHandling<DragHandler>(hit);
        p.event.pressed = p.press.Get();
        SendToHandlers<PressHandler>(p.press.Get(), "OnPress", [&](PressHandler& h) { h.OnPress(p.event); });
        return;
    }
    auto it = pointers_.find(pointerId);
    // Phases of a pointer whose Began was not fed are ignored.
    if (it == pointers_.end()) return;
    Move(it->second, position, hit);
    if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
        Release(it->second, hit, phase == TouchPhase::Ended);
        pointers_.erase(pointerId);
    }
}

// A drag begins once the pointer has moved far enough; the press then no longer counts as a click, and
// an object that took the press without taking the drag is released.
void PointerDispatcher::Move(Pointer& p, Vector2 position, GameObject* hit) {
    PointerEvent& e = p.event;
    // The delta needs the old position, so it is taken before the position is overwritten.
    e.delta = position - e.position;
    e.position = position;
    e.hovered = hit;
    e.pressed = p.press.Get();
    // Distance is measured from the press point, not per event: after a press at (100, 100), (104,
    // 104) is about 5.7 away and starts nothing, while (106, 106) is about 8.5 away and starts the
    // drag.
    if (!p.dragging && p.drag && (position - e.pressPosition).Magnitude() >= kDragThreshold) {
        p.dragging = true;
        p.clickable = false;
        e.dragged = p.drag.Get();
        // An object that took both press and drag stays pressed and hears OnRelease when the
        // pointer lifts.
        if (p.press.Get() != p.drag.Get()) {
            SendToHandlers<ReleaseHandler>(p.press.Get(), "OnRelease",
                                           [&](ReleaseHandler& h) { h.OnRelease(e); });
            p.press = nullptr;
            e.pressed = nullptr;
        }
        SendToHandlers<DragHandler>(p.drag.Get(), "OnDragStart", [&](DragHandler& h) { h.OnDragStart(e); });
    }
    e.dragged = p.dragging ? p.drag.Get() : nullptr;
    if (p.dragging && e.delta != Vector2::Zero())
        SendToHandlers<DragHandler>(p.drag.Get(), "OnDragMove", [&](DragHandler& h) { h.OnDragMove(e); });
}

// The drop goes to the object under the pointer before the dragged object hears that its drag ended.
// Objects are looked up again after each callback, which may have destroyed them.
void PointerDispatcher::Release(Pointer& p, GameObject* hit, bool completed) {
    PointerEvent& e = p.event;
    const Ref<GameObject> over = hit;
    e.hovered = hit;
    SendToHandlers<ReleaseHandler>(p.press.Get(), "OnRelease", [&](ReleaseHandler& h) { h.OnRelease(e); });
    GameObject* pressed = p.press.Get();
    // Lifting over a child of the pressed object still clicks if the search upward from that child
    // reaches the pressed object first. A pressed object without a ClickHandler gets no click,
    // even if its parent has one.
    if (completed && p.clickable && pressed && NearestHandling<ClickHandler>(over.Get()) == pressed)
        SendToHandlers<ClickHandler>(pressed, "OnClicked", [&](ClickHandler& h) { h.OnClicked(e); });
    if (!p.dragging) return;
    e.hovered = over.Get();
    // A cancelled pointer drops nothing, but the dragged object still hears OnDragStop.
    if (completed)
        SendToHandlers<DropHandler>(NearestHandling<DropHandler>(over.Get()), "OnDropReceived",
                                    [&](DropHandler& h) { h.OnDropReceived(e); });
    SendToHandlers<DragHandler>(p.drag.Get(), "OnDragStop", [&](DragHandler& h) { h.OnDragStop(e); });
}

}  // namespace engine
