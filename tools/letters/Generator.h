// Writes the learning section's generated content below a content folder: the pictures of every
// letter's word and animal, the puzzle pieces cut from the word pictures, the icons and backgrounds of
// its screens (each a PNG with its sprite asset), and the templates of the 26 puzzles and their
// celebrations, the writing game's letter strokes, the wardrobe's outfit textures, and the clips and
// line lists of what the letters' cards and games say.
#pragma once

#include <string>
#include <vector>

namespace letters {

struct GenerateOptions {
    std::string contentDir;
    std::string emojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    /// The single-line font the writing game's strokes come from.
    std::string strokeFont = "/usr/share/hershey-fonts/futural.jhf";
};

struct GenerateReport {
    int files = 0;
    std::vector<std::string> errors;
};

GenerateReport Generate(const GenerateOptions& options);

}  // namespace letters
