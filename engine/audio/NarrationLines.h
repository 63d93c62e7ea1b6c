// A list of lines to be spoken that no scene shows as such, as a data asset below "narration/lines/":
// words, letters and praise that code speaks by their text (Narration::Say). The build makes a clip for
// every line of every list, in the voice of the list's speaker.
//   type: NarrationLines
//   speaker: Narrator
//   lines: ["A is for apple", "Well done!"]
#pragma once

#include <string>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

class Registry;

class NarrationLines : public Asset {
  public:
    static void Register(Registry& registry);
    /// Where the build looks for line lists, below content/assets/.
    static constexpr const char* kFolder = "narration/lines/";

    std::string speaker = "Narrator";
    std::vector<std::string> lines;

    /// Refuses an empty list or an empty line.
    bool Loaded(std::string& error) override;
};

}  // namespace engine
