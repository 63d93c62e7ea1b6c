// Keeps a screen element (a label, an arrow over the next item) on the screen point of a world object.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Registry;
class Transform;
}  // namespace engine

class WorldToScreen : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    engine::Ref<engine::Transform> ObjectToFollow;

    void Update() override;
};
