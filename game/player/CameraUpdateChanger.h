// Switches the camera rig's update mode from an event list (physics step in play, smart update while a
// cut-scene runs).
#pragma once

#include "engine/camera/CameraController.h"
#include "engine/core/Behaviour.h"

namespace engine {
class Registry;
}

namespace Lume {

class CameraUpdateChanger : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    engine::CameraUpdateMode m_UpdateMethod = engine::CameraUpdateMode::PhysicsStep;

    /// Sets the rig's camera controller to m_UpdateMethod.
    void ChangeCameraUpdateMode();
};

}  // namespace Lume
