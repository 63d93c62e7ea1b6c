// One letter's animal card: a word card with the card's background and the animal's own sound.
#pragma once

#include "game/minigames/AlphabetGroup.h"

struct AnimalGroup : AlphabetGroup {
    static void Register(engine::Registry& registry);

    engine::Ref<engine::Sprite> background;  ///< chosen by the viewer when it starts
    engine::Ref<engine::AudioClip> animalSound;
};
