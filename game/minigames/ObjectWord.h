// A word of the picture choice game: the word, its first letter as a capital, its picture and its
// recording.
#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class Registry;
class Sprite;
}  // namespace engine

struct ObjectWord {
    static void Register(engine::Registry& registry);

    std::string objectName;
    std::string alphabet;
    engine::Ref<engine::Sprite> objectImage;
    engine::Ref<engine::AudioClip> correctAnswer;
};
