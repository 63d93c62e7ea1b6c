#include "engine/ui/PointerDispatcher.h"

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
namespace {

bool Receives(const Component* c) {
    const auto* b = dynamic_cast<const Behaviour*>(c);
    return !b || b->IsActiveAndEnabled();
}

template <class H>
bool Handles(const GameObject& object) {
    for (const auto& c : object.Components())
        if (dynamic_cast<const H*>(c.get()) && Receives(c.get())) return true;
    return false;
}

template <class... H>
GameObject* NearestHandling(GameObject* from) {
    for (Transform* t = from ? from->transform() : nullptr; t; t = t->Parent())
        if ((Handles<H>(*t->gameObject()) || ...)) return t->gameObject();
    return nullptr;
}

// Every enabled handler on the object gets the event; one removed by an earlier handler is skipped.
template <class H, class F>
void Send(GameObject* target, const char* callback, F&& call) {
    if (!target) return;
    std::vector<std::pair<ObjectHandle, H*>> handlers;
    for (const auto& c : target->Components())
        if (auto* h = dynamic_cast<H*>(c.get()); h && Receives(c.get()))
            handlers.emplace_back(c->Handle(), h);
    for (const auto& [handle, handler] : handlers) {
        auto* component = static_cast<Component*>(Object::Resolve(handle));
        if (!component || !Receives(component)) continue;
        H& receiver = *handler;  // a structured binding cannot be captured by clang 14
        World::Current().GetLifecycle().Guard(component, callback, [&] { call(receiver); });
    }
}

}  // namespace

void PointerDispatcher::Feed(int pointerId, Vector2 position, TouchPhase phase, GameObject* hit) {
    if (phase == TouchPhase::Began) {
        Pointer& p = pointers_[pointerId] = Pointer{};
        p.event.pointerId = pointerId;
        p.event.position = p.event.pressPosition = position;
        p.event.hovered = hit;
        p.press = NearestHandling<PressHandler, ReleaseHandler, ClickHandler>(hit);
        p.drag = NearestHandling<DragHandler>(hit);
        p.event.pressed = p.press.Get();
        Send<PressHandler>(p.press.Get(), "OnPress", [&](PressHandler& h) { h.OnPress(p.event); });
        return;
    }
    auto it = pointers_.find(pointerId);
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
    e.delta = position - e.position;
    e.position = position;
    e.hovered = hit;
    e.pressed = p.press.Get();
    if (!p.dragging && p.drag && (position - e.pressPosition).Magnitude() >= kDragThreshold) {
        p.dragging = true;
        p.clickable = false;
        e.dragged = p.drag.Get();
        if (p.press.Get() != p.drag.Get()) {
            Send<ReleaseHandler>(p.press.Get(), "OnRelease", [&](ReleaseHandler& h) { h.OnRelease(e); });
            p.press = nullptr;
            e.pressed = nullptr;
        }
        Send<DragHandler>(p.drag.Get(), "OnDragStart", [&](DragHandler& h) { h.OnDragStart(e); });
    }
    e.dragged = p.dragging ? p.drag.Get() : nullptr;
    if (p.dragging && e.delta != Vector2::Zero())
        Send<DragHandler>(p.drag.Get(), "OnDragMove", [&](DragHandler& h) { h.OnDragMove(e); });
}

// The drop goes to the object under the pointer before the dragged object hears that its drag ended.
// Objects are looked up again after each callback, which may have destroyed them.
void PointerDispatcher::Release(Pointer& p, GameObject* hit, bool completed) {
    PointerEvent& e = p.event;
    const Ref<GameObject> over = hit;
    e.hovered = hit;
    Send<ReleaseHandler>(p.press.Get(), "OnRelease", [&](ReleaseHandler& h) { h.OnRelease(e); });
    GameObject* pressed = p.press.Get();
    if (completed && p.clickable && pressed && NearestHandling<ClickHandler>(over.Get()) == pressed)
        Send<ClickHandler>(pressed, "OnClicked", [&](ClickHandler& h) { h.OnClicked(e); });
    if (!p.dragging) return;
    e.hovered = over.Get();
    if (completed)
        Send<DropHandler>(NearestHandling<DropHandler>(over.Get()), "OnDropReceived",
                          [&](DropHandler& h) { h.OnDropReceived(e); });
    Send<DragHandler>(p.drag.Get(), "OnDragStop", [&](DragHandler& h) { h.OnDragStop(e); });
}

}  // namespace engine
