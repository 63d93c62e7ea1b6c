// The zone a dragged prop goes into (the toy box, the table's place for the bowl, the pot): when the prop
// pressed last enters it, the zone takes it over (the prop stops following the finger and glides into the
// zone's pose), switches its own trigger off and runs its list. ResetVal hands the prop back home.
#pragma once

#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "game/core/TriggerEvents.h"

namespace engine {
class Collider;
class GameObject;
class Registry;
class Transform;
}  // namespace engine

class DragObject;

class Dropper : public Lume::TriggerEvents {
  public:
    static void Register(engine::Registry& registry);

    engine::Ref<engine::Transform> DropPos;  ///< the pose the prop glides into; becomes its parent
    float LerpTime = 10;                     ///< per second, the rate of that glide
    engine::Ref<engine::GameObject> target;  ///< the prop accepted now: the one pressed last
    bool Reached = false;
    engine::Ref<engine::Collider> collider;
    engine::Ref<DragObject> dragger;
    engine::EventList OnDrop;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void Start() override;
    void Update() override;
    void DropObject(DragObject* dragObject);
    void SetTarget(engine::GameObject* obj);
    void ResetVal();
};
