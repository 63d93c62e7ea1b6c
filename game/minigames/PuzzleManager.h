// The picture puzzle: one puzzle per letter, shown in turn; a solved puzzle is applauded with the
// letter's own celebration, and the next letter's puzzle follows a second later.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/minigames/GameParent.h"

namespace engine {
class AnimationController;
class AudioClip;
class GameObject;
class Registry;
}  // namespace engine

class PuzzlePanel;

class PuzzleManager : public GameParent {
  public:
    static void Register(engine::Registry& registry);

    float snapDistance = 50;                             ///< local units
    std::vector<engine::Ref<PuzzlePanel>> puzzlePanels;  ///< one per letter, 0 = A
    engine::Ref<engine::GameObject> Particles;
    engine::Ref<engine::AudioClip> beginSound;
    engine::Ref<engine::AudioClip> cringSound;
    std::vector<engine::Ref<engine::AudioClip>> compliSound;  ///< praise, one picked at random
    engine::Ref<engine::AudioClip> mockSound;
    /// Its children, one per letter, are the letters' celebrations.
    engine::Ref<engine::GameObject> ForParticlesAlphabetParent;
    engine::Ref<engine::AnimationController> Mom;
    engine::Ref<engine::AnimationController> Boy;

    void Init();
    void InitAlphabets() override;
    /// A puzzle is solved.
    void PlayCompliSound();
    void OnNextButtonClick() override;
    void ShowNextPuzzle();
    /// Plays once at the world origin; an unset clip is skipped.
    void PlaySound(engine::AudioClip* ac);
    void PlayPrivCompli();
    void PlayMockSound();

    /// Panels that name no manager report to this one, which lists them.
    void Awake() override;
    void Start() override;

  private:
    /// The celebration of the current letter, or nullptr with a warning.
    engine::GameObject* LetterCelebration() const;
    PuzzlePanel* CurrentPanel() const;
};
