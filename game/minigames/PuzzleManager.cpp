/*
 * Runs the letter puzzle with one panel per letter, chosen by the alphabetIndex shared through
 * GameParent. Start greets the player and shows the current panel. On success PlayCompliSound adds
 * the sounds and calls OnNextButtonClick, which swaps the panel for the letter's celebration;
 * after a delay ShowNextPuzzle ends it and hands over to GameParent. The index must not change
 * during that delay, since the celebration is looked up by it both times.
 */
#include "game/minigames/PuzzleManager.h"

#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "game/minigames/GameHelpers.h"
#include "game/minigames/LetterEntry.h"
#include "game/minigames/Presenters.h"
#include "game/minigames/PuzzlePanel.h"

namespace {
constexpr float kGreetingSeconds = 1.5f;
constexpr float kCelebrationSeconds = 1;
}  // namespace

void PuzzleManager::Awake() {
    // Only panels without a manager are linked, so one already set is kept.
    for (const engine::Ref<PuzzlePanel>& panel : puzzlePanels)
        if (panel && !panel->puzzleManager) panel->puzzleManager = this;
}

void PuzzleManager::Start() {
    PlaySound(beginSound.Get());
    InitAlphabets();
    Lume::SetPresenters(Mom, Boy, "Wave", true);
    Invoke("Init", kGreetingSeconds);
}

void PuzzleManager::Init() {
    Lume::SetPresenters(Mom, Boy, "Wave", false);
}

void PuzzleManager::InitAlphabets() {
    // Hides the panels first, so that at most the current letter's shows whatever was left active.
    for (const engine::Ref<PuzzlePanel>& panel : puzzlePanels)
        if (panel) panel->gameObject()->SetActive(false);
    if (PuzzlePanel* panel = CurrentPanel()) {
        panel->gameObject()->SetActive(true);
        engine::Log::Infof("Puzzle: {}", changeAlphabet());
    }
}

void PuzzleManager::PlayCompliSound() {
    // Falls due along with ShowNextPuzzle, so the praise is heard as the celebration ends, not
    // over cringSound's start.
    Invoke("PlayPrivCompli", kCelebrationSeconds);
    PlaySound(cringSound.Get());
    OnNextButtonClick();
}

void PuzzleManager::OnNextButtonClick() {
    Lume::SetPresenters(Mom, Boy, "Clap", true);
    if (Particles) Particles->SetActive(true);
    if (PuzzlePanel* panel = CurrentPanel()) panel->gameObject()->SetActive(false);
    if (engine::GameObject* celebration = LetterCelebration()) celebration->SetActive(true);
    // OnNextButtonClick can also be called by itself, which gives the same celebration without the
    // sounds.
    Invoke("ShowNextPuzzle", kCelebrationSeconds);
}

void PuzzleManager::ShowNextPuzzle() {
    // Must come before the base call: once the index changes, the lookup would find another
    // letter's celebration and leave this one showing.
    if (engine::GameObject* celebration = LetterCelebration()) celebration->SetActive(false);
    Lume::SetPresenters(Mom, Boy, "Clap", false);
    // The qualifier matters: a plain call would reach this class's own method and start the
    // celebration again.
    GameParent::OnNextButtonClick();
}

void PuzzleManager::PlaySound(engine::AudioClip* ac) {
    // An unset clip is silent, so callers can pass their fields unchecked.
    if (ac) engine::AudioSource::PlayClipAtPoint(ac, engine::Vector3::Zero());
}

void PuzzleManager::PlayMockSound() {
    PlaySound(mockSound.Get());
}

void PuzzleManager::PlayPrivCompli() {
    PlaySound(Lume::RandomPraise(compliSound, *this, "puzzle"));
}

PuzzlePanel* PuzzleManager::CurrentPanel() const {
    // Null has two causes: the list is too short, which EntryOfLetter warns about, or the letter's
    // entry is empty, which passes without a warning.
    const engine::Ref<PuzzlePanel>* panel = Lume::EntryOfLetter(puzzlePanels, *this, "puzzlePanels");
    return panel ? panel->Get() : nullptr;
}

engine::GameObject* PuzzleManager::LetterCelebration() const {
    engine::Transform* parent =
        ForParticlesAlphabetParent ? ForParticlesAlphabetParent->transform() : nullptr;
    // Children must be in letter order: index 2 takes the third child, for C. With only two
    // children, or no parent set, the warning below is logged and the callers skip the
    // celebration.
    if (parent && alphabetIndex < parent->ChildCount()) return parent->GetChild(alphabetIndex)->gameObject();
    engine::Log::Warningf("{}: the puzzle has no celebration for {}", gameObject()->Path(), changeAlphabet());
    return nullptr;
}

void PuzzleManager::Register(engine::Registry& r) {
    r.Component<PuzzleManager, GameParent>("PuzzleManager")
        .Field("snapDistance", &PuzzleManager::snapDistance)
        .Field("puzzlePanels", &PuzzleManager::puzzlePanels)
        .Field("Particles", &PuzzleManager::Particles)
        .Field("beginSound", &PuzzleManager::beginSound)
        .Field("cringSound", &PuzzleManager::cringSound)
        .Field("compliSound", &PuzzleManager::compliSound)
        .Field("mockSound", &PuzzleManager::mockSound)
        .Field("ForParticlesAlphabetParent", &PuzzleManager::ForParticlesAlphabetParent)
        .Field("Mom", &PuzzleManager::Mom)
        .Field("Boy", &PuzzleManager::Boy)
        .Op("Init", &PuzzleManager::Init)
        .Op("PlayCompliSound", &PuzzleManager::PlayCompliSound)
        .Op("ShowNextPuzzle", &PuzzleManager::ShowNextPuzzle)
        .Op("PlaySound", &PuzzleManager::PlaySound)
        .Op("PlayPrivCompli", &PuzzleManager::PlayPrivCompli)
        .Op("PlayMockSound", &PuzzleManager::PlayMockSound);
}
