// A prop the child drags across the screen with a finger (a toy, a bowl, a carrot) and drops into its
// zone (a Dropper). Held, it follows the finger in the plane facing the screen at the depth it had when
// pressed; let go anywhere else, it glides back home; once its zone takes it over it stays there.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class Camera;
class Collider;
class Registry;
}  // namespace engine

class Dropper;

class DragObject : public engine::Behaviour, public engine::ColliderDragHandler {
  public:
    static void Register(engine::Registry& registry);

    engine::Vector3 Screen_Offset;  ///< not read
    float time = 10;                ///< per second, the rate of the glide home
    engine::Ref<Dropper> DropZone;
    engine::Vector3 screenSpace;  ///< the prop's screen point (with depth) when pressed
    engine::Vector3 offset;       ///< prop position minus the touched world point, when pressed
    engine::Vector3 m_Transform;  ///< home, in world space
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::Collider> collider;
    bool IsReached = false;  ///< taken over by its zone
    bool InUse = false;      ///< held
    engine::EventList OnDrag;
    engine::EventList OnDown;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnColliderPointerDown(const engine::ColliderPointerEvent& event) override;
    void OnColliderPointerDrag(const engine::ColliderPointerEvent& event) override;
    void OnColliderPointerUp(const engine::ColliderPointerEvent& event) override;
    /// Taken over (true: its collider goes off) or handed back (false).
    void ReachedDestination(bool status);

  private:
    engine::Routine FindCamera();
    /// The world point under the pointer at the depth of the press.
    engine::Vector3 PointerWorld(engine::Vector2 pointer) const;
};
