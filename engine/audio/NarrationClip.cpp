/*
 * Takes the samples of the narration clip for the speaker and text once the asset's fields are
 * loaded, refusing a text that leaves nothing to speak.
 */
#include "engine/audio/NarrationClip.h"

#include "engine/audio/Narration.h"
#include "engine/core/Reflect.h"

namespace engine {

bool NarrationClip::Loaded(std::string& error) {
    if (SpokenText(text).empty()) {
        error = "NarrationClip.text has nothing to speak";
        return false;
    }
    // A missing narration clip is no error: the asset still loads, with its samples left as they
    // were.
    if (const AudioClip* spoken = Narration::Get().Clip(speaker, text))
        SetSamples(spoken->Samples(), spoken->Channels(), spoken->sampleRate);
    return true;
}

void NarrationClip::Register(Registry& r) {
    r.Asset<NarrationClip, AudioClip>("NarrationClip")
        .Field("speaker", &NarrationClip::speaker)
        .Field("text", &NarrationClip::text);
}

}  // namespace engine
