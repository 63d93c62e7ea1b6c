#include "engine/audio/RegisterAudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace engine {

void RegisterAudioTypes(Registry& registry) {
    AudioClip::Register(registry);
    AudioSource::Register(registry);
}

}  // namespace engine
