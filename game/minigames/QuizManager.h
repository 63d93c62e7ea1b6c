// The spelling quiz: a picture, one empty slot per letter of its word, and the word's letters below as
// shuffled tiles that the child drags onto the slots of the same letter. A finished word is applauded
// and the next picture follows; after a number of words the completion list fires.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/minigames/GameParent.h"
#include "game/minigames/QuizAlphabet.h"

namespace engine {
class AnimationController;
class AudioClip;
class AudioSource;
class GameObject;
class Image;
class Registry;
class Tween;
}  // namespace engine

class Dropzone;
class LetterTile;

class QuizManager : public GameParent {
  public:
    static void Register(engine::Registry& registry);

    engine::Ref<engine::Image> QuestionImage;
    engine::Ref<engine::AudioClip> introSound;
    engine::Ref<engine::AudioClip> wrongSound;
    engine::Ref<engine::AudioClip> CorrentSound;
    engine::Ref<Dropzone> dropZoneAnswer;  ///< copied once per letter of the word
    engine::Ref<LetterTile> letter;        ///< copied once per letter of the word
    engine::Ref<engine::GameObject> DropZonePanel;
    engine::Ref<engine::GameObject> ShuffledLetterPanel;
    engine::Ref<engine::Tween> ScreenFadePanel;  ///< its tweens "FadeOut" and "FadeIn" are restarted
    std::vector<QuizAlphabet> quizList;
    engine::Ref<engine::AudioSource> source;
    std::vector<engine::Ref<Dropzone>> dropZoneList;
    std::vector<engine::Ref<LetterTile>> answerShuffleList;
    int StartingQuizNumber = 0;  ///< index in quizList of the next word
    int TotalQuizLimit = 10;
    int CurrentQuiz = 0;  ///< words shown so far
    engine::Ref<engine::AnimationController> Mom;
    engine::Ref<engine::AnimationController> Boy;
    engine::Ref<engine::GameObject> Particles;

    /// 0 while a tile is dragged, 1 once a drag has ended.
    static inline int state = 1;

    /// The manager on the object tagged "Quiz Manager", which tiles and slots report to; nullptr with a
    /// warning naming `asking` when there is none.
    static QuizManager* Tagged(const engine::Component& asking);

    /// The greeting is over.
    void Init();
    void InitAlphabets() override;
    /// Applause, then the next word half a second later.
    void OnNextButtonClick() override;
    void ShowNextQuiz();
    /// The current question is cleared first, so that the previous one is not built on top of it.
    void OnPrevButtonClick() override;
    static std::vector<engine::Ref<LetterTile>>& FisherYatesCardDeckShuffle(
        std::vector<engine::Ref<LetterTile>>& aList);
    /// Removes the current word's tiles and slots.
    void dropallChildren();
    /// After every drag: when no tile is left to place, the word is done.
    void PopupActive();
    void PlaySound(bool a);
    /// Says the word of the question shown.
    void SayWord();

    void Start() override;

  private:
    engine::Ref<engine::AudioClip> shownWord_;
};
