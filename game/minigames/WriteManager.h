// The writing game: the current letter's panel with its strokes cut into hidden segments and the point
// button at the first one. The child drags the button along the letter; the finished letter is cheered
// (a chime, applause, sparkles) and a second later praised, and the next letter follows.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/minigames/GameParent.h"

namespace engine {
class AnimationController;
class AudioClip;
class GameObject;
class Registry;
class Transform;
}  // namespace engine

class WriteDrawer;
class WriteLine;
class WritePanel;

class WriteManager : public GameParent {
  public:
    static void Register(engine::Registry& registry);

    engine::Ref<engine::GameObject> Particles;
    engine::Ref<WriteLine> writeLine;  ///< copied once per segment
    engine::Ref<engine::Transform> parentForLines;
    engine::Ref<WriteDrawer> PointButton;
    std::vector<engine::Ref<WritePanel>> writePanels;  ///< one per letter, 0 = A
    engine::Ref<engine::AudioClip> beginSound;
    engine::Ref<engine::AudioClip> cringSound;
    std::vector<engine::Ref<engine::AudioClip>> compliSound;  ///< praise, one picked at random
    engine::Ref<engine::AudioClip> mockSound;
    engine::Ref<engine::AudioClip> strokeSound;  ///< a stroke is finished and the next one waits
    engine::Ref<engine::AnimationController> Mom;
    engine::Ref<engine::AnimationController> Boy;

    void Init();
    void InitAlphabets() override;
    /// The letter is finished.
    void PlayCompliSound();
    void OnNextButtonClick() override;
    /// Plays `ac` once at the world origin after `delay` seconds; an unset clip is skipped.
    void PlaySound(engine::AudioClip* ac, float delay);
    void PlayPrivCompli();
    void PlayMockSound();
    void StrokeDone();

    /// The panel of the current letter, or nullptr with a warning.
    WritePanel* CurrentPanel() const;

    /// Panels that name no manager belong to this one, which lists them.
    void Awake() override;
    void OnEnable() override;
    void Start() override;

  private:
    engine::Routine PlayAfter(engine::Ref<engine::AudioClip> clip, float delay);
};
