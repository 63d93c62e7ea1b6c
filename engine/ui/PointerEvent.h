// What a UI component learns about a pointer (a finger or the mouse) when it is pressed on it, released,
// clicked, dragged or dropped on it.
#pragma once

#include "engine/math/Vector2.h"

namespace engine {

class GameObject;

/// The pointer id of the mouse; touches use their finger ids (0 and up).
inline constexpr int kMousePointer = -1;

/// Object pointers are valid only during the callback that receives the event.
struct PointerEvent {
    int pointerId = 0;
    Vector2 position;               ///< screen pixels, origin bottom left
    Vector2 delta;                  ///< screen pixels moved since the pointer's last event
    Vector2 pressPosition;          ///< where the pointer went down
    GameObject* hovered = nullptr;  ///< topmost raycast target under the pointer now, or nullptr
    GameObject* pressed = nullptr;  ///< the object that took the press, or nullptr
    GameObject* dragged = nullptr;  ///< the object being dragged, while a drag is on
};

}  // namespace engine
