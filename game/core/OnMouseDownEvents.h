// Runs a scene list when the player touches (or clicks) the object's collider.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class Registry;
}

class OnMouseDownEvents : public engine::Behaviour, public engine::ColliderPressHandler {
  public:
    static void Register(engine::Registry& registry);

    engine::EventList OnClick;

    void OnEnable() override;
    void OnColliderPressed() override { OnClick.Invoke(); }
};
