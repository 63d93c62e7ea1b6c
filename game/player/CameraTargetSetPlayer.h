// Binds the virtual camera beside it to the player's visual model (follow, aim, or both) as soon as the
// gameplay scene's GameManager exists: dialogue and close-up cameras that frame the player.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace engine {
class Registry;
}

namespace Lume {

class CameraTargetSetPlayer : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    bool SetFollow = true;
    bool SetLookAt = true;

    void OnEnable() override;

  private:
    engine::Routine BindWhenReady();
};

}  // namespace Lume
