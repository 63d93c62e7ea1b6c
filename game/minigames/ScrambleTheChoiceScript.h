// The picture choice game: the current letter with three pictures, exactly one of whose words starts
// with it (more only by chance). The right pick shows the picture large with its word and plays the
// word's recording; a wrong one is crossed out for a moment and a "try again" is heard. The arrows move
// to the previous and next letter.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/minigames/CorrectWords.h"
#include "game/minigames/GameParent.h"
#include "game/minigames/ObjectWord.h"

namespace engine {
class AnimationController;
class AudioClip;
class AudioSource;
class Image;
class Registry;
class TextField;
}  // namespace engine

class ScrambleTheChoiceScript : public GameParent {
  public:
    static void Register(engine::Registry& registry);

    /// The choice tiles are the first this many children.
    static constexpr int kTiles = 3;

    engine::Ref<engine::TextField> objectName;    ///< the picked word
    engine::Ref<engine::TextField> alphabetText;  ///< the current letter
    engine::Ref<engine::Image> letterImage;       ///< the picked word's picture
    engine::Ref<engine::AudioClip> openingWords;
    engine::Ref<engine::AudioClip> tryAgainWord;
    engine::Ref<engine::AudioClip> letterA;  ///< said once the opening words are over
    std::vector<engine::Ref<engine::AudioClip>> congratWords;
    std::vector<CorrectWords> correctWordList;  ///< one per letter
    std::vector<ObjectWord> objectList;         ///< every word of every letter
    engine::Ref<engine::AudioSource> source;
    engine::Ref<engine::AnimationController> anim;  ///< on the parent object

    void InitAlphabets() override;
    void OnNextButtonClick() override;
    void OnPrevButtonClick() override;
    /// Shows `obj` large with its word.
    void AnimationTrigger(const ObjectWord& obj);
    /// The word's recording after a right pick, "try again" after a wrong one.
    void playSound(bool isCorrect, engine::AudioClip* a);
    void playSound(engine::AudioClip* a);
    void speakLetterA();

    void Start() override;

  private:
    void AfterStep();
};
