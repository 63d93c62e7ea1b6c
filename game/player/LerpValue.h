// Fades the weight of a character's IK in or out over a fixed time, from event lists and animation
// events (a look-at easing on when a dialogue starts, a hand reach easing off).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class IKComponent;
class LookAtIK;
class Registry;
}  // namespace engine

class LerpValue : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    engine::Ref<engine::LookAtIK> IK;
    float Duration = 0.5f;  ///< seconds of game time per fade

    /// Fades the own IK's weight from start to end.
    void Lerp(int start, int end);
    /// Fades IK's weight (look-at or full-body) from 0 to 1, or from 1 to 0.
    void Lerp(engine::IKComponent* IK);
    void Unlerp(engine::IKComponent* IK);

    // The fade routines, returned unstarted. A fade does not stop one already running on the same IK.
    engine::Routine Learping(float start, float end);
    engine::Routine Learping(engine::IKComponent* IK);
    engine::Routine Unlerping(engine::IKComponent* IK);

  private:
    void StartFade(engine::IKComponent* target, float from, float to);
    engine::Routine Fade(engine::Ref<engine::IKComponent> target, float from, float to);
};
