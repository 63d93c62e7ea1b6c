#include "engine/audio/AudioSource.h"

#include "engine/core/Reflect.h"

namespace engine {

void AudioSource::Register(Registry& r) {
    r.Component<AudioSource>("AudioSource")
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("mute", &AudioSource::mute)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Op("SetMute", &AudioSource::SetMute);
}

}  // namespace engine
