// One word of the spelling quiz: the word (one tile and one slot per letter) and its picture.
#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class Registry;
class Sprite;
}  // namespace engine

struct QuizAlphabet {
    static void Register(engine::Registry& registry);

    std::string name;
    int wordCount = -1;
    engine::Ref<engine::Sprite> objectImage;
    engine::Ref<engine::AudioClip> naratorSound;
};
