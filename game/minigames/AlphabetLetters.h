// The alphabet cards: the current letter as a capital and as a small letter; each pops up and is spoken
// in turn, the capital first.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/minigames/GameParent.h"

namespace engine {
class AnimationController;
class AudioClip;
class AudioSource;
class Button;
class Image;
class Registry;
class TextField;
}  // namespace engine

class AlphabetLetters : public GameParent {
  public:
    static void Register(engine::Registry& registry);

    engine::Ref<engine::Button> prevButton;
    engine::Ref<engine::Button> nextButton;
    engine::Ref<engine::Image> upperCase;
    engine::Ref<engine::Image> lowerCase;
    std::vector<engine::Ref<engine::AudioClip>> UppercaseSound;  ///< one per letter
    std::vector<engine::Ref<engine::AudioClip>> LowercaseSound;  ///< one per letter
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::TextField> upperCaseText;
    engine::Ref<engine::TextField> lowerCaseText;
    engine::Ref<engine::AnimationController> lowerAnim;
    engine::Ref<engine::AnimationController> upperAnim;

    void InitAlphabets() override;
    void playUpperCase();
    void playlowerCase();

    void Start() override;
};
