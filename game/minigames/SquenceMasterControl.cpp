/*
 * Lays out a letter puzzle: a run of consecutive letters in the boxes with one blanked, and a
 * shuffled set of letter tiles that includes the blanked one. Start picks the background, plays
 * the intro and calls InitAlphabets, which builds the row and hands the missing letter to
 * setAnswerChoice. That letter stays in answer, against which a dropped tile can be compared with
 * answerCheck. The two arrow handlers clear the boxes and the overlay first and then let
 * GameParent carry out the step.
 */
#include "game/minigames/SquenceMasterControl.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextField.h"
#include "game/minigames/CongratzUIButtonGroup.h"
#include "game/minigames/GameHelpers.h"
#include "game/minigames/ProblemBoxBehaviour.h"

namespace {
// Room after the start for the five letters and two more, so a row ends at W at the latest.
constexpr int kStarts = GameParent::kLetterCount - 7;

std::string RandomLetter() {
    return std::string(1, GameParent::alphabet[static_cast<size_t>(engine::Random::Shared().Range(0, GameParent::kLetterCount))]);
}
}  // namespace

// The audio source has to be fetched before the intro is played through it. The background index
// wraps round the list, so with 3 sprites a bgIndex of 4 shows sprite 1; an empty list is skipped,
// as the remainder by zero would be undefined.
void SquenceMasterControl::Start() {
    source = GetComponent<engine::AudioSource>();
    if (background && !backgroundList.empty())
        background->sprite = backgroundList[static_cast<size_t>(bgIndex) % backgroundList.size()];
    ++bgIndex;
    Lume::PlayOnce(source, introSound);
    InitAlphabets();
}

// Start 2 with gap 3, for example, gives the row "CDEFG", an empty fourth box and the answer "F".
// With fewer than five boxes it returns before touching anything, so the previous row and answer
// stay; children beyond the fifth are not used.
void SquenceMasterControl::InitAlphabets() {
    if (!squenceParent || squenceParent->ChildCount() < kBoxes) {
        engine::Log::Warningf("{}: squenceParent needs {} boxes", gameObject()->Path(), kBoxes);
        return;
    }
    const int start = engine::Random::Shared().Range(0, kStarts);
    // The row is built by appending, so letters left from the previous round have to go first.
    squenceProblem.clear();
    std::vector<ProblemBoxBehaviour*> boxes;
    for (int k = 0; k < kBoxes; ++k) {
        const std::string letter(1, alphabet[static_cast<size_t>(start + k)]);
        squenceProblem += letter;
        auto* box = squenceParent->GetChild(k)->gameObject()->GetComponent<ProblemBoxBehaviour>();
        if (engine::TextField* text = Lume::FirstChildText(squenceParent->GetChild(k))) text->SetText(letter);
        if (box) box->hasFilled(true);
        // A box without the component is stored as null, which keeps positions in this list equal
        // to positions in the row.
        boxes.push_back(box);
    }
    const int gap = engine::Random::Shared().Range(0, kBoxes);
    if (boxes[static_cast<size_t>(gap)]) boxes[static_cast<size_t>(gap)]->hasFilled(false);
    // The letter comes from squenceProblem, which keeps the full row; only the text in the box is
    // blanked.
    setAnswerChoice(std::string(1, squenceProblem[static_cast<size_t>(gap)]));
    if (engine::TextField* text = Lume::FirstChildText(squenceParent->GetChild(gap))) text->SetText("");
    engine::Log::Infof("Letter row: {} missing {}", squenceProblem, answer);
}

// The answer on the first tile, a random letter on each other, redrawn once for each earlier tile of the
// same letter it meets; then shuffled over the tiles.
void SquenceMasterControl::setAnswerChoice(const std::string& a) {
    // Stored before the early returns, so answerCheck works even when there are no tiles to fill.
    answer = a;
    if (!choiceParent) return;
    std::vector<engine::TextField*> texts;
    // A tile without text keeps its null entry, so the number of letters always matches the number
    // of tiles.
    for (engine::Transform* tile : choiceParent->Children()) texts.push_back(Lume::FirstChildText(tile));
    if (texts.empty()) return;
    std::vector<std::string> letters{a};
    for (size_t index = 1; index < texts.size(); ++index) {
        letters.push_back(RandomLetter());
        // The test comes before the decrement, so the unsigned j runs from index - 1 down to 0 and
        // stops without wrapping: for index 3 it visits 2, 1 and 0.
        for (size_t j = index; j-- > 0;)
            if (letters[index] == letters[j]) letters[index] = RandomLetter();
    }
    // Until here the answer is always in slot 0; without the shuffle the first tile would always
    // be right.
    Lume::FisherYatesShuffle(letters);
    for (size_t i = 0; i < texts.size(); ++i)
        if (texts[i]) texts[i]->SetText(letters[i]);
}

// Hides the overlay and marks every box unfilled. The letters stay as they are until InitAlphabets
// writes new ones.
void SquenceMasterControl::ResetBoxes() {
    if (UI) UI->OnActivatingUI(false);
    if (squenceParent)
        for (engine::Transform* t : squenceParent->Children())
            if (auto* box = t->gameObject()->GetComponent<ProblemBoxBehaviour>()) box->hasFilled(false);
}

void SquenceMasterControl::OnNextButtonClick() {
    ResetBoxes();
    GameParent::OnNextButtonClick();
}

void SquenceMasterControl::OnPrevButtonClick() {
    ResetBoxes();
    GameParent::OnPrevButtonClick();
}

// The counterpart of playWrongSound for a finished row. The overlay it shows stays up until
// ResetBoxes hides it on the next arrow press.
void SquenceMasterControl::setCorrectAnimation() {
    engine::Log::Infof("Letter row finished: {}", squenceProblem);
    Lume::PlayOnce(source, CorrectSound);
    if (UI) UI->OnActivatingUI(true);
}

void SquenceMasterControl::playWrongSound() {
    Lume::PlayOnce(source, wrongSound);
}

void SquenceMasterControl::Register(engine::Registry& r) {
    r.Component<SquenceMasterControl, GameParent>("SquenceMasterControl")
        .Field("background", &SquenceMasterControl::background)
        .Field("introSound", &SquenceMasterControl::introSound)
        .Field("wrongSound", &SquenceMasterControl::wrongSound)
        .Field("CorrectSound", &SquenceMasterControl::CorrectSound)
        .Field("squenceParent", &SquenceMasterControl::squenceParent)
        .Field("choiceParent", &SquenceMasterControl::choiceParent)
        .Field("UI", &SquenceMasterControl::UI)
        .Field("backgroundList", &SquenceMasterControl::backgroundList)
        .Field("bgIndex", &SquenceMasterControl::bgIndex)
        .Field("squenceProblem", &SquenceMasterControl::squenceProblem, engine::kRuntime)
        .Field("answer", &SquenceMasterControl::answer, engine::kRuntime)
        .Field("source", &SquenceMasterControl::source, engine::kRuntime)
        .Op("setAnswerChoice", &SquenceMasterControl::setAnswerChoice)
        .Op("setCorrectAnimation", &SquenceMasterControl::setCorrectAnimation)
        .Op("playWrongSound", &SquenceMasterControl::playWrongSound);
}
