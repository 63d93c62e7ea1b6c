// One letter's word card: the word, the short label shown in the letter box, the colour of the name,
// the picture and the narrator's recording.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class AudioClip;
class Registry;
class Sprite;
}  // namespace engine

struct AlphabetGroup {
    static void Register(engine::Registry& registry);
    /// Adds the word card's fields to a registration (its own, and those of the records derived from it).
    template <class Builder>
    static Builder& WithFields(Builder& type) {
        return type.Field("objectName", &AlphabetGroup::objectName)
            .Field("objectAlias", &AlphabetGroup::objectAlias)
            .Field("textColor", &AlphabetGroup::textColor)
            .Field("objectImage", &AlphabetGroup::objectImage)
            .Field("narator", &AlphabetGroup::narator);
    }

    std::string objectName;
    std::string objectAlias;
    engine::Color textColor = engine::Color::Clear();
    engine::Ref<engine::Sprite> objectImage;
    engine::Ref<engine::AudioClip> narator;
};
