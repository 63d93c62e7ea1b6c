// Pointers on scene objects: each touch or left mouse press that is not over the UI casts a ray from the
// main camera, and the object whose collider it meets first (a solid one, or a trigger zone with a handler
// below: other trigger zones let it through) gets the press:
// OnColliderPressed on its enabled ColliderPressHandler behaviours, OnColliderPointerDown on its
// ColliderDragHandler ones. That object then follows the pointer: OnColliderPointerDrag on each movement
// and OnColliderPointerUp when it lifts, wherever the pointer is by then. Runs in frame phase 1 after the
// UI's pointer pass (Input, order 110). Created on first use: handlers call Get() when they are enabled.
#pragma once

#include <map>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/math/Vector2.h"

namespace engine {

class GameObject;

class ColliderPointer : public WorldService {
  public:
    explicit ColliderPointer(World& world);
    static ColliderPointer& Get();

    /// The object whose collider a press at the screen point meets (trigger zones without a handler
    /// skipped), or nullptr (also over the UI or without a main camera).
    static GameObject* ObjectAt(Vector2 screenPoint);

  private:
    struct Held {
        Ref<GameObject> object;
        Vector2 position;
    };
    void Tick();
    void Press(int pointer, Vector2 screenPoint);
    void Move(int pointer, Vector2 screenPoint);
    void Lift(int pointer, Vector2 screenPoint);

    std::map<int, Held> held_;  ///< by pointer id: the pressed object and where the pointer was
};

}  // namespace engine
