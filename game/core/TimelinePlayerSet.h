// Aims a cut-scene camera at the playable character the player chose.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Registry;
class Transform;
class VirtualCamera;
}  // namespace engine

class TimelinePlayerSet : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    engine::Ref<engine::VirtualCamera> Camera;
    std::vector<engine::Ref<engine::Transform>> Targets;  ///< one per playable character
    bool LookAt = false;
    bool Follow = false;

    void Start() override;
};
