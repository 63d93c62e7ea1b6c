// The voices the game's lines are spoken in, as a data asset ("narration/voices"): each voice names a
// speech-synthesis voice with its pitch and speed; speakers (characters by name) that have no voice of
// their own are mapped to one, and anyone else speaks with the narrator's voice.
//   type: NarrationVoices
//   voices:
//     - {name: Narrator, voice: en-gb+f3, pitch: 50, speed: 140}
//     - {name: Mum, voice: en-gb+f4, pitch: 40, speed: 140}
//   speakers:
//     - {name: Sam, voice: Child}
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

class Registry;

struct NarrationVoice {
    std::string name;             ///< file-name safe: letters, digits, '_' and '-'
    std::string voice = "en-gb";  ///< the synthesiser's voice and variant ("en-gb+f3")
    int pitch = 50;               ///< 0..99
    int speed = 140;              ///< words per minute, 80..450
};

struct NarrationSpeaker {
    std::string name;   ///< a character's name as its scenes write it
    std::string voice;  ///< one of the voices
};

class NarrationVoices : public Asset {
  public:
    static void Register(Registry& registry);
    /// The voice everyone without a voice of their own speaks with.
    static constexpr std::string_view kNarrator = "Narrator";

    std::vector<NarrationVoice> voices;
    std::vector<NarrationSpeaker> speakers;

    /// The voice `speaker` speaks with: its own, the one it is mapped to, else the narrator's.
    const NarrationVoice& Resolve(std::string_view speaker) const;

    /// Checks names, voices and ranges, and that there is a narrator and every mapping names a voice.
    bool Loaded(std::string& error) override;

  private:
    const NarrationVoice* Find(std::string_view name) const;
};

}  // namespace engine
