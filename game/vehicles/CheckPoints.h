// A course of checkpoints (its children, each with a trigger collider) passed in order by a tagged
// vehicle: only the next one is shown, the HUD counter reads passed/total and shakes at every pass, a star
// bursts at the gate passed, and one event list runs when the course starts and one at the last gate.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class Collider;
class ParticleEffect;
class Registry;
class TextField;
class Transform;
class Tween;
}  // namespace engine

class CheckPoints : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    std::string Tag = "JetSki";
    std::vector<engine::Ref<engine::Transform>> CheckPointPoints;
    engine::EventList OnStart;
    engine::EventList OnEnd;
    engine::Ref<engine::ParticleEffect> Star;
    engine::Ref<engine::AudioSource> Sound;
    engine::Ref<engine::TextField> CheckpointText;
    engine::Ref<engine::Tween> CheckpointTween;  ///< its object's tweens with id "Shake" run at each change
    int total = 0;
    int current = 0;

    /// Builds the course from the children and starts it.
    void Init();
    /// Ends the course at once (OnEnd), the counter as it is.
    void Complete();

    void OnTriggerEnter(engine::Collider* other) override;

  private:
    void ShowCount();
    void SetGateActive(int index, bool active);
};
