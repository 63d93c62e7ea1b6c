// The animal cards: the current letter's animal with its name, picture and background, read out by the
// narrator as the card fades in; a button plays the animal's own sound.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/minigames/AnimalGroup.h"
#include "game/minigames/GameParent.h"

namespace engine {
class AnimationController;
class AudioSource;
class Button;
class Image;
class Registry;
class Sprite;
class TextField;
}  // namespace engine

class AnimalsChanel : public GameParent {
  public:
    static void Register(engine::Registry& registry);

    engine::Ref<engine::Image> animalImage;
    engine::Ref<engine::Button> tapForSound;
    engine::Ref<engine::Button> prevButton;
    engine::Ref<engine::Button> nextButton;
    engine::Ref<engine::AudioSource> animalSource;
    engine::Ref<engine::TextField> animalName;
    std::vector<engine::Ref<engine::Sprite>> backgroundList;  ///< at least 4
    std::vector<AnimalGroup> animalGroupList;                 ///< one per letter
    engine::Ref<engine::Image> background;
    engine::Ref<engine::AudioSource> source;
    engine::Ref<engine::AnimationController> anim;

    /// Gives C, O and W backgrounds 1, 2 and 3, every other letter background 0.
    void InitAnimalGroup();
    void InitAlphabets() override;
    void playAnimalSound();

    void Start() override;
};
