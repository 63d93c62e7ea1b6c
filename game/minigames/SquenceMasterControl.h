// The letter sequence game: five letters of the alphabet in a row of boxes, one box empty, and letter
// tiles below, one of them the missing letter. Dropping the right letter into the gap fills it, rings
// and shows the well-done overlay; any other drop is answered with a gentle sound. The arrows lay out a
// new row.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/minigames/GameParent.h"

namespace engine {
class AudioClip;
class AudioSource;
class Image;
class Registry;
class Sprite;
class Transform;
}  // namespace engine

class CongratzUIButtonGroup;

class SquenceMasterControl : public GameParent {
  public:
    static void Register(engine::Registry& registry);

    static constexpr int kBoxes = 5;

    engine::Ref<engine::Image> background;
    engine::Ref<engine::AudioClip> introSound;
    engine::Ref<engine::AudioClip> wrongSound;
    engine::Ref<engine::AudioClip> CorrectSound;
    engine::Ref<engine::Transform> squenceParent;  ///< its children are the boxes
    engine::Ref<engine::Transform> choiceParent;   ///< its children are the letter tiles
    engine::Ref<CongratzUIButtonGroup> UI;
    std::vector<engine::Ref<engine::Sprite>> backgroundList;
    int bgIndex = 0;
    std::string squenceProblem;  ///< the letters shown, in a row
    std::string answer;          ///< the missing letter
    engine::Ref<engine::AudioSource> source;

    void InitAlphabets() override;
    void OnNextButtonClick() override;
    void OnPrevButtonClick() override;
    /// The tiles show `a` and random other letters, shuffled.
    void setAnswerChoice(const std::string& a);
    bool answerCheck(const std::string& a) const { return a == answer; }
    void setCorrectAnimation();
    void playWrongSound();

    void Start() override;

  private:
    void ResetBoxes();
};
