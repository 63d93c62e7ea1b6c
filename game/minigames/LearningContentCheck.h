// The learning section's content checks, run by `fernwhist check` over every scene with its placed
// templates: each card viewer has a complete entry for every letter from A to Z (a word starting with the letter, its
// picture and recording; both letter recordings; the animal's sound and four backgrounds), every quiz
// word has its picture, every puzzle has a panel per letter and praise to play, and every submenu title
// names the scene it opens. Each problem is "file:line: message".
#pragma once

#include <string>
#include <vector>

namespace engine {
class World;
}

namespace game {

std::vector<std::string> CheckLearningContent(engine::World& world);

}  // namespace game
