// The lines the game speaks, gathered from the content so that the build can make a clip for each:
// the texts that tasks and hints show (the string argument of every wired call to ChangeTask or
// ChangeHint), every dialogue line in its speaker's voice, the text of every SpeakText, the texts the
// cut-scenes below content/assets/timelines/ show (subtitles), and the line lists below
// content/assets/narration/lines/.
#pragma once

#include <string>
#include <vector>

namespace engine {
class World;
}

namespace Lume {
class HumanoidBehavior;
}

namespace game {

struct SpokenLine {
    std::string speaker;
    std::string text;   ///< as shown, markup included
    std::string where;  ///< the file it comes from
};

/// The speaker whose voice a dialogue line is spoken in: "Player" for the player (the object tagged
/// "Player"), the character's name for anyone else, the narrator without a speaker.
std::string SpeakerName(const Lume::HumanoidBehavior* speaker);

/// Every line of the world's content, in file order; the content's problems go to `errors`.
std::vector<SpokenLine> CollectSpokenLines(engine::World& world, std::vector<std::string>& errors);

}  // namespace game
