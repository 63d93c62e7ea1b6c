// Where the sounds of a world go: the null backend of headless runs records them, the window's backend
// plays them. The audio system drives a backend through voices: one clip playing once or looping, with
// a volume that already includes mute, the source's volume, one-shot scale and the master volume.
#pragma once

#include <cstdint>
#include <string>

#include "engine/math/Vector3.h"

namespace engine {

class AudioClip;

using VoiceId = uint64_t;

/// The mixer groups, each with a volume of its own: sound effects, music, and the narration's voice.
enum class AudioGroup { Effects, Music, Voice };

struct VoiceStart {
    const AudioClip* clip = nullptr;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    std::string source;  ///< path of the playing object, empty for a sound played at a point
    Vector3 position;    ///< where it plays, world space
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual void Start(VoiceId voice, const VoiceStart& start) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    /// The voice was stopped or came to its end.
    virtual void Stop(VoiceId voice) = 0;
};

}  // namespace engine
