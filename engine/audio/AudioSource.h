// A sound source on a scene object: volume, pitch, loop and mute.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class Registry;

class AudioSource : public Behaviour {
public:
    static void Register(Registry& registry);

    float volume = 1;
    float pitch = 1;
    bool mute = false;
    bool loop = false;
    bool playOnAwake = true;

    void SetMute(bool muted) { mute = muted; }
};

}  // namespace engine
