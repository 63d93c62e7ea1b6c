/*
 * Hands one registry to the Register function of each audio type in turn; NarrationClip, whose
 * registration also names AudioClip, comes after it.
 */
#include "engine/audio/RegisterAudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NarrationClip.h"
#include "engine/audio/NarrationLines.h"
#include "engine/audio/NarrationVoices.h"

namespace engine {

void RegisterAudioTypes(Registry& registry) {
    AudioClip::Register(registry);
    AudioSource::Register(registry);
    NarrationVoices::Register(registry);
    NarrationLines::Register(registry);
    NarrationClip::Register(registry);
}

}  // namespace engine
