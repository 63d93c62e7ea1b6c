// A sound source on a scene object: plays its clip (once or looping) with a volume, a pitch and a mute
// switch, plays one-shots over it, and starts its clip whenever it is enabled when playOnAwake is set.
// Disabling it stops everything it plays.
#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class AudioClip;
class Registry;

class AudioSource : public Behaviour {
  public:
    static void Register(Registry& registry);

    Ref<AudioClip> clip;
    float volume = 1;  ///< 0..1 is the usual range
    float pitch = 1;   ///< playback speed; 2 plays twice as fast
    bool mute = false;
    bool loop = false;
    bool playOnAwake = true;
    AudioGroup group = AudioGroup::Effects;

    /// Plays the clip from its start (a clip already playing starts over).
    void Play();
    /// Stops the clip and the one-shots.
    void Stop();
    void Pause();
    void UnPause();
    /// Plays a clip once over whatever the source plays, at the source's volume times `volumeScale`.
    void PlayOneShot(AudioClip* oneShot, float volumeScale);
    void PlayOneShot(AudioClip* oneShot) { PlayOneShot(oneShot, 1); }
    void SetMute(bool muted) { mute = muted; }

    /// The clip is playing (not paused, not ended); one-shots do not count.
    bool IsPlaying() const;
    /// Seconds into the clip.
    float PlaybackTime() const;

    /// Plays a clip once at a point in the world, on no source.
    static void PlayClipAtPoint(AudioClip* sound, Vector3 position, float volume = 1);

    void OnEnable() override;
    void OnDisable() override;

  private:
    VoiceId voice_ = 0;
    bool warnedNoClip_ = false;
};

}  // namespace engine
