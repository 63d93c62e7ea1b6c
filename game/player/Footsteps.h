// The player's footsteps: while the character walks or runs on the ground, its step sound plays on the
// audio source beside it once every stride; standing, jumping and falling are quiet.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class AudioClip;
class Registry;
}  // namespace engine

namespace Lume {

class Footsteps : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    engine::Ref<engine::AudioClip> StepClip;
    float StrideLength = 0.7f;  ///< metres walked between two steps
    float StepVolume = 0.5f;

    void Start() override;
    void Update() override;

  private:
    engine::Vector3 last_;
    float walked_ = 0;
};

}  // namespace Lume
