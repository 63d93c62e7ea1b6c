// The sound of a world: the voices playing (an audio source's clip, its one-shots, sounds played at a
// point), the master volume and each mixer group's, and the backend they go to (the null backend until the
// window sets its own). Voices advance in real time, faster or slower with their source's pitch, after the
// late updates; a voice that is not looping ends when its clip does. Setting the system up adds the WAV
// loader to the world's assets.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace engine {

class AudioClip;
class AudioSource;

class AudioSystem : public WorldService {
  public:
    explicit AudioSystem(World& world);
    ~AudioSystem() override;
    static AudioSystem& Get();

    /// Multiplies every voice's volume; 0..1, 1 at start.
    static float MasterVolume();
    static void SetMasterVolume(float volume);
    /// Multiplies the voices of a group (a source's group, or the one a voice without source is started
    /// in); 0..1, 1 at start.
    static float GroupVolume(AudioGroup group);
    static void SetGroupVolume(AudioGroup group, float volume);

    AudioBackend& Backend() { return *backend_; }
    /// Replaces the backend; the voices playing go on in the new one.
    void SetBackend(std::unique_ptr<AudioBackend> backend);

    /// A voice of `source` (its clip when `main`, else a one-shot) or, without a source, at `position`.
    VoiceId Start(const AudioClip& clip, AudioSource* source, bool main, float volumeScale,
                  Vector3 position = {}, AudioGroup group = AudioGroup::Effects);
    void Stop(VoiceId voice);
    void StopAll(const AudioSource& source);
    void SetPaused(VoiceId voice, bool paused);
    /// Whether the voice is still there (playing or paused).
    bool Exists(VoiceId voice) const;
    bool Paused(VoiceId voice) const;
    /// Seconds into the voice's clip; 0 once it has ended.
    float PlaybackTime(VoiceId voice) const;

  private:
    struct Voice {
        VoiceId id = 0;
        Ref<const AudioClip> clip;
        Ref<AudioSource> source;
        bool hasSource = false;
        bool main = false;
        AudioGroup group = AudioGroup::Effects;  ///< of a voice without source
        float volumeScale = 1;
        double time = 0;
        bool paused = false;
        float volume = 0;  ///< as last sent to the backend
        float pitch = 1;
        bool loop = false;
    };
    void Tick();
    /// Volume, pitch and loop as the voice's source wants them now.
    void Settings(const Voice& voice, float& volume, float& pitch, bool& loop) const;
    const Voice* Find(VoiceId id) const;

    std::unique_ptr<AudioBackend> backend_;
    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
    float masterVolume_ = 1;
    float groupVolumes_[3] = {1, 1, 1};
};

}  // namespace engine
