// A cut-scene in the gameplay scene, played on request (getting into the car, intros, being caught):
// binds the player's visible model and the main camera into the cut-scene, then hands it to the
// cut-scene manager.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class CutsceneDirector;
class Registry;
}  // namespace engine

namespace Lume {

class TimelineController : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    bool SetPlayer = true;
    engine::Ref<engine::CutsceneDirector> playableDirector;

    void Play();
    /// Binds the "Player" outputs to the player motor's visible model and the "Camera" outputs to the
    /// camera rig's main camera.
    void PlayerSet();
};

}  // namespace Lume
