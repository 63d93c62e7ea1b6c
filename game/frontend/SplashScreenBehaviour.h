// A splash with a sound: plays the sound with its volume following a curve, then goes to the next scene
// when the sound ends, or at once on a tap. It also restarts the learning section's advertisement
// interval.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"

namespace engine {
class AudioClip;
class AudioSource;
class Registry;
}  // namespace engine

class SplashScreenBehaviour : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    engine::Ref<engine::AudioClip> splashSound;
    std::string goToScene;
    engine::AnimationCurve soundCurve;  ///< volume over the sound's normalised time 0..1
    engine::Ref<engine::AudioSource> source;

    void Start() override;
    void Update() override;
    void loadLevel();

  private:
    float SoundLength() const;
};
