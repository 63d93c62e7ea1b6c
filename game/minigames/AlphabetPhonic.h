// The word cards: the current letter's word with its label in the letter box, its picture and its name
// in the word's colour, read out by the narrator as the card fades in.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/minigames/AlphabetGroup.h"
#include "game/minigames/GameParent.h"

namespace engine {
class AnimationController;
class AudioSource;
class Button;
class Image;
class Registry;
class TextField;
}  // namespace engine

class AlphabetPhonic : public GameParent {
  public:
    static void Register(engine::Registry& registry);

    engine::Ref<engine::Button> prevButton;
    engine::Ref<engine::Button> nextButton;
    engine::Ref<engine::Image> Letter;  ///< the letter box; its first child shows the label
    engine::Ref<engine::Image> animalImage;
    engine::Ref<engine::TextField> nameText;
    std::vector<AlphabetGroup> alphabetObjet;  ///< one per letter
    engine::Ref<engine::TextField> LetterText;
    engine::Ref<engine::AnimationController> anim;
    engine::Ref<engine::AudioSource> source;

    void InitAlphabets() override;
    void InitObject();

    void Start() override;
};
