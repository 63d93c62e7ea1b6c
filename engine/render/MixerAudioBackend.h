// The audio backend of the window: voices play through SDL_mixer's channels, each clip converted once to
// the device's format. Pitch is not heard (the mixer plays clips at their own speed).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

class MixerAudioBackend : public AudioBackend {
  public:
    /// The backend on the default sound device, or nullptr with the reason in `error`.
    static std::unique_ptr<MixerAudioBackend> Open(std::string& error);
    ~MixerAudioBackend() override;

    void Start(VoiceId voice, const VoiceStart& start) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void Stop(VoiceId voice) override;

  private:
    MixerAudioBackend() = default;
    /// The mixer channel still playing the voice, or -1.
    int ChannelOf(VoiceId voice) const;
    Mix_Chunk* ChunkFor(const AudioClip& clip);

    struct Chunk {
        std::vector<uint8_t> samples;
        Mix_Chunk* chunk = nullptr;
    };
    int frequency_ = 0;
    uint16_t format_ = 0;
    int channels_ = 0;
    std::map<const AudioClip*, Chunk> chunks_;
    std::map<VoiceId, int> channelOf_;
    std::vector<VoiceId> owner_;  ///< the voice each mixer channel was last given to
};

}  // namespace engine
