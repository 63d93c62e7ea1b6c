// The click sound of the HUD's and the menus' buttons, played once on the audio source beside the
// component that owns the sound.
#pragma once

namespace engine {
class AudioClip;
class Component;
}  // namespace engine

namespace Lume {

/// Silent when `clip` is unset; a warning naming the object when it has no audio source.
void PlayButtonSound(const engine::Component& owner, engine::AudioClip* clip);

}  // namespace Lume
