/*
 * Runs the writing game: it shows the panel of the current letter, has its segments built, puts
 * the point button at the start and plays the sounds and gestures around it. Enabling the object
 * calls InitAlphabets, and the button then reports back through StrokeDone, PlayMockSound and
 * PlayCompliSound. Finishing a letter schedules OnNextButtonClick, the same method a press of the
 * arrow uses. Both this class and the button find the segments through CurrentPanel, so they work
 * on the same letter.
 */
#include "game/minigames/WriteManager.h"

#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiSystem.h"
#include "game/minigames/GameHelpers.h"
#include "game/minigames/LetterEntry.h"
#include "game/minigames/Presenters.h"
#include "game/minigames/WriteDrawer.h"
#include "game/minigames/WriteLine.h"
#include "game/minigames/WritePanel.h"

namespace {
constexpr float kGreetingSeconds = 1.5f;
// Counted from the same moment as kNextLetterDelay: at equal values the praise starts about when
// the game steps on.
constexpr float kPraiseDelay = 1;
constexpr float kNextLetterDelay = 1;
}  // namespace

// Only panels without a manager are linked to this one; a link already set is kept.
void WriteManager::Awake() {
    for (const engine::Ref<WritePanel>& panel : writePanels)
        if (panel && !panel->writeManager) panel->writeManager = this;
}

// Runs on each enabling, so switching the object off and on starts the current letter over with
// its opening sound.
void WriteManager::OnEnable() {
    PlaySound(beginSound.Get(), 0);
    InitAlphabets();
}

void WriteManager::Start() {
    Lume::SetPresenters(Mom, Boy, "Wave", true);
    // Invoke finds the method by its name, so renaming Init means changing this string too.
    Invoke("Init", kGreetingSeconds);
}

void WriteManager::Init() {
    Lume::SetPresenters(Mom, Boy, "Wave", false);
}

// The strokes are read in screen space, so the UI is laid out first: on enable, the panel may not have
// been placed yet.
void WriteManager::InitAlphabets() {
    if (parentForLines) {
        // The loop walks over its own copy of the list, so removing children from the parent
        // cannot disturb it.
        const std::vector<engine::Transform*> children = parentForLines->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) engine::Object::Destroy((*it)->gameObject());
    }
    // Every panel is hidden before one is shown, so the previous letter cannot stay visible. If
    // the current letter has no panel, none is left showing.
    for (const engine::Ref<WritePanel>& panel : writePanels)
        if (panel) panel->gameObject()->SetActive(false);
    WritePanel* panel = CurrentPanel();
    if (!panel) return;
    panel->gameObject()->SetActive(true);
    engine::UiSystem::Get().LayOut();
    panel->InitLines();
    // Has to follow InitLines, because the button takes its place from the first segment in the
    // panel's list.
    if (PointButton) PointButton->InitDrawer();
    engine::Log::Infof("Write letter: {}", changeAlphabet());
}

// Called by the point button after the last segment. The clapping it starts lasts until
// OnNextButtonClick ends it, by timer or by a press.
void WriteManager::PlayCompliSound() {
    engine::Log::Infof("Letter written: {}", changeAlphabet());
    PlayPrivCompli();
    PlaySound(cringSound.Get(), 0);
    if (Particles) Particles->SetActive(true);
    Lume::SetPresenters(Mom, Boy, "Clap", true);
    Invoke("OnNextButtonClick", kNextLetterDelay);
}

// A press of "next" while the finished letter waits for its own step on would step twice.
void WriteManager::OnNextButtonClick() {
    CancelInvoke("OnNextButtonClick");
    Lume::SetPresenters(Mom, Boy, "Clap", false);
    GameParent::OnNextButtonClick();
}

// A null clip is ignored, so sounds that are not set need no check at the call.
void WriteManager::PlaySound(engine::AudioClip* ac, float delay) {
    if (ac) StartRoutine(PlayAfter(ac, delay));
}

// The clip is held by value because the routine goes on after its caller has returned. It is
// tested again after the wait, as it may be gone by then; a delay of 0 skips the wait.
engine::Routine WriteManager::PlayAfter(engine::Ref<engine::AudioClip> clip, float delay) {
    if (delay > 0) co_await engine::WaitSeconds(delay);
    if (clip) engine::AudioSource::PlayClipAtPoint(clip.Get(), engine::Vector3::Zero());
}

void WriteManager::PlayPrivCompli() {
    PlaySound(Lume::RandomPraise(compliSound, *this, "writing game"), kPraiseDelay);
}

// Played when the finger lifts in the middle of a stroke.
void WriteManager::PlayMockSound() {
    PlaySound(mockSound.Get(), 0);
}

// Called when the button arrives at a segment that begins another stroke; the end of the last
// stroke goes to PlayCompliSound instead.
void WriteManager::StrokeDone() {
    PlaySound(strokeSound.Get(), 0);
}

// Two things can be missing, the entry for the letter and the panel inside it; both come out as
// nullptr, which callers must check.
WritePanel* WriteManager::CurrentPanel() const {
    const engine::Ref<WritePanel>* panel = Lume::EntryOfLetter(writePanels, *this, "writePanels");
    return panel ? panel->Get() : nullptr;
}

void WriteManager::Register(engine::Registry& r) {
    r.Component<WriteManager, GameParent>("WriteManager")
        .Field("Particles", &WriteManager::Particles)
        .Field("writeLine", &WriteManager::writeLine)
        .Field("parentForLines", &WriteManager::parentForLines)
        .Field("PointButton", &WriteManager::PointButton)
        .Field("writePanels", &WriteManager::writePanels)
        .Field("beginSound", &WriteManager::beginSound)
        .Field("cringSound", &WriteManager::cringSound)
        .Field("compliSound", &WriteManager::compliSound)
        .Field("mockSound", &WriteManager::mockSound)
        .Field("strokeSound", &WriteManager::strokeSound)
        .Field("Mom", &WriteManager::Mom)
        .Field("Boy", &WriteManager::Boy)
        .Op("Init", &WriteManager::Init)
        .Op("PlayCompliSound", &WriteManager::PlayCompliSound)
        .Op("PlayPrivCompli", &WriteManager::PlayPrivCompli)
        .Op("PlayMockSound", &WriteManager::PlayMockSound);
}
