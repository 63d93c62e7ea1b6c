// The backend of headless runs: nothing is heard; every voice started is recorded in the run record
// (clip name, source object path, game time) for tests and run dumps, and the voices still sounding are
// kept with their current settings.
#pragma once

#include <map>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend : public AudioBackend {
  public:
    struct Voice {
        std::string clip;
        std::string source;
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        bool paused = false;
    };

    void Start(VoiceId voice, const VoiceStart& start) override;
    void SetVolume(VoiceId voice, float volume) override { Change(voice, &Voice::volume, volume); }
    void SetPitch(VoiceId voice, float pitch) override { Change(voice, &Voice::pitch, pitch); }
    void SetLoop(VoiceId voice, bool loop) override { Change(voice, &Voice::loop, loop); }
    void SetPaused(VoiceId voice, bool paused) override { Change(voice, &Voice::paused, paused); }
    void Stop(VoiceId voice) override { voices_.erase(voice); }

    const std::map<VoiceId, Voice>& Voices() const { return voices_; }

  private:
    template <class T>
    void Change(VoiceId voice, T Voice::*field, T value) {
        if (auto it = voices_.find(voice); it != voices_.end()) it->second.*field = value;
    }

    std::map<VoiceId, Voice> voices_;
};

}  // namespace engine
