// The dot pictures: ten pictures of dots labelled with letters in a row, shown one at a time over a
// changing background. The child taps the dots in alphabetical order; each right tap draws a line from
// the dot before, a wrong one plays a gentle sound. With every dot joined the hidden picture appears and
// the well-done overlay follows; "next" and "previous" go round the ten pictures.
#pragma once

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

class ClearImageBehaviour;
class CongratzUIButtonGroup;

class DotSequenceManager : public GameParent {
  public:
    static void Register(engine::Registry& registry);

    engine::Ref<engine::Image> clearImage;
    engine::Ref<engine::AudioClip> introSound;
    engine::Ref<engine::AudioClip> correctSound;
    engine::Ref<engine::AudioClip> wrongSound;
    engine::Ref<engine::AudioClip> dotSound;  ///< a dot joined
    engine::Ref<engine::Transform> levelParent;  ///< its children are the pictures
    engine::Ref<CongratzUIButtonGroup> congratzUI;
    std::vector<engine::Ref<engine::Sprite>> backgroundList;
    /// The picture shown; kept across scene loads.
    static inline int level_parent_index = 0;
    int bgIndex = 0;
    engine::Ref<engine::AudioSource> source;
    engine::Ref<ClearImageBehaviour> image;

    void InitAlphabets() override;
    void OnNextButtonClick() override;
    void OnPrevButtonClick() override;
    /// Every dot is joined.
    void correctAnswer();
    void congrats();
    void playSound(bool a);
    void PlayDotSound();

    void Start() override;

  private:
    int PictureCount() const;
    void ShowBackground();
    /// The overlay hidden, the lines removed, the picture at level_parent_index shown.
    void ShowPicture();
};
