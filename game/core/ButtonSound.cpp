/*
 * Looks up the AudioSource on the owner at each call and plays the clip there once, so callers
 * need not keep a source themselves.
 */
#include "game/core/ButtonSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Lume {

void PlayButtonSound(const engine::Component& owner, engine::AudioClip* clip) {
    if (!clip) return;
    auto* source = owner.GetComponent<engine::AudioSource>();
    if (!source) {
        engine::Log::Warningf("{}: no AudioSource to play the button sound on", owner.gameObject()->Path());
        return;
    }
    source->PlayOneShot(clip);
}

}  // namespace Lume
