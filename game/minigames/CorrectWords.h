// The words of one letter in the picture choice game.
#pragma once

#include <string>
#include <vector>

#include "game/minigames/ObjectWord.h"

namespace engine {
class Registry;
}

struct CorrectWords {
    static void Register(engine::Registry& registry);

    std::string alphabet;
    std::vector<ObjectWord> correctWords;
};
