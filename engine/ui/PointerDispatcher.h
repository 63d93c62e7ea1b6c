// Turns each pointer's phases (down, moving, up, cancelled) into the press, release, click, drag and drop
// events of PointerHandlers.h, for the objects a raycast finds under the pointer.
#pragma once

#include <map>

#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEvent.h"

namespace engine {

class GameObject;

class PointerDispatcher {
  public:
    /// Screen pixels a pressed pointer must move before a drag begins.
    static constexpr float kDragThreshold = 8;

    /// One pointer's state this frame; `hit` is what the raycast finds at `position`.
    void Feed(int pointerId, Vector2 position, TouchPhase phase, GameObject* hit);

  private:
    struct Pointer {
        PointerEvent event;
        Ref<GameObject> press;  ///< nearest object handling press, release or click
        Ref<GameObject> drag;   ///< nearest object handling drags
        bool dragging = false;
        bool clickable = true;
    };
    void Move(Pointer& p, Vector2 position, GameObject* hit);
    void Release(Pointer& p, GameObject* hit, bool completed);

    std::map<int, Pointer> pointers_;
};

}  // namespace engine
