// A spoken line as a sound clip, for the fields that name a clip (a card's recording, a letter's sound):
// a data asset naming a speaker and a text, whose samples are the line's narration clip (Narration).
// Without that clip (no narration folder, or a line the build has not spoken) it is silent. The line
// must also be in a line list (narration/lines/) for the build to speak it.
//   type: NarrationClip
//   speaker: Narrator
//   text: "A is for apple"
#pragma once

#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

class Registry;

class NarrationClip : public AudioClip {
  public:
    static void Register(Registry& registry);

    std::string speaker = "Narrator";
    std::string text;

    /// Refuses an empty text; takes the samples of the line's narration clip when there is one.
    bool Loaded(std::string& error) override;
};

}  // namespace engine
