// The interfaces through which components receive pointer events. A component implements the ones it
// needs; an event goes to the nearest object, from the one under the pointer up through its parents,
// that has an enabled component implementing the interface, and to every such component on it.
//
// Order for one pointer: OnPress when it goes down; when it has moved far enough and an object above
// the press implements DragHandler, OnDragStart then OnDragMove for every movement; when it goes up,
// OnRelease to the pressed object, then either OnClicked (no drag, released over the pressed object) or
// OnDropReceived on the object under the pointer followed by OnDragStop on the dragged one.
#pragma once

#include "engine/camera/Ray.h"
#include "engine/ui/PointerEvent.h"

namespace engine {

class PressHandler {
  public:
    virtual ~PressHandler() = default;
    virtual void OnPress(const PointerEvent& event) = 0;
};

class ReleaseHandler {
  public:
    virtual ~ReleaseHandler() = default;
    virtual void OnRelease(const PointerEvent& event) = 0;
};

class ClickHandler {
  public:
    virtual ~ClickHandler() = default;
    virtual void OnClicked(const PointerEvent& event) = 0;
};

class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual void OnDragStart(const PointerEvent& /*event*/) {}
    virtual void OnDragMove(const PointerEvent& /*event*/) {}
    virtual void OnDragStop(const PointerEvent& /*event*/) {}
};

/// Receives the release of a drag over it, before the dragged object's OnDragStop.
class DropHandler {
  public:
    virtual ~DropHandler() = default;
    virtual void OnDropReceived(const PointerEvent& event) = 0;
};

/// Receives a press (touch or left mouse button going down) whose ray from the main camera meets this
/// object's collider first, when the pointer is not over the UI (ColliderPointer).
class ColliderPressHandler {
  public:
    virtual ~ColliderPressHandler() = default;
    virtual void OnColliderPressed() = 0;
};

/// A pointer on a scene object's collider. Object pointers are valid only during the callback.
struct ColliderPointerEvent {
    int pointerId = 0;              ///< kMousePointer for the mouse, else the finger id
    Vector2 position;               ///< screen pixels, origin bottom left
    Vector2 delta;                  ///< screen pixels moved since the pointer's last event
    Ray ray;                        ///< from the main camera through `position`; zero without one
    GameObject* pressed = nullptr;  ///< the object whose collider took the press
};

/// Follows a pointer pressed on this object's collider (ColliderPointer): down on the press, drag on
/// every movement while it stays down (wherever it goes), up when it lifts (over anything).
class ColliderDragHandler {
  public:
    virtual ~ColliderDragHandler() = default;
    virtual void OnColliderPointerDown(const ColliderPointerEvent& /*event*/) {}
    virtual void OnColliderPointerDrag(const ColliderPointerEvent& /*event*/) {}
    virtual void OnColliderPointerUp(const ColliderPointerEvent& /*event*/) {}
};

}  // namespace engine
