// The car's engine as it is heard: the looping hum of the audio source beside the car plays while the
// engine runs, its pitch rising with the car's speed, and stops with the engine.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class Registry;

class EngineSound : public Behaviour {
  public:
    static void Register(Registry& registry);

    float idlePitch = 0.8f;  ///< standing still
    float topPitch = 1.8f;   ///< at the car's top speed

    void Update() override;
};

}  // namespace engine
