// Presses on scene objects: each touch or left mouse press that is not over the UI casts a ray from the
// main camera and calls OnColliderPressed on the enabled ColliderPressHandler behaviours of the object
// whose collider it meets first (trigger zones included). Runs in frame phase 1 after the UI's pointer
// pass (Input, order 110). Created on first use: handlers call Get() when they are enabled.
#pragma once

#include "engine/core/World.h"
#include "engine/math/Vector2.h"

namespace engine {

class GameObject;

class ColliderPointer : public WorldService {
  public:
    explicit ColliderPointer(World& world);
    static ColliderPointer& Get();

    /// The object whose collider a press at the screen point meets, or nullptr (also over the UI or
    /// without a main camera).
    static GameObject* ObjectAt(Vector2 screenPoint);

  private:
    void Tick();
    static void Press(Vector2 screenPoint);
};

}  // namespace engine
