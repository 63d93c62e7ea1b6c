/*
 * Adds each started voice to the run record and stores its settings under its id, replacing an
 * earlier entry for that id; new voices start unpaused.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "engine/platform/RunRecord.h"

namespace engine {

void NullAudioBackend::Start(VoiceId voice, const VoiceStart& start) {
    const std::string clip = start.clip ? start.clip->Name() : std::string();
    RunRecord::Get().sounds.push_back({Time::GameTime(), clip, start.source});
    voices_[voice] = {clip, start.source, start.volume, start.pitch, start.loop, false};
}

}  // namespace engine
