/*
 * Runs the spelling quiz from the greeting to the completion list. Start picks a random first word
 * and has InitAlphabets build it at once, with a tile and a slot per letter and the spoken word to
 * follow. PopupActive takes the word as finished when the tile panel is empty, then either
 * completes the quiz or starts a chain of timed calls: OnNextButtonClick for the applause, then
 * ShowNextQuiz for the step itself. The two lists mirror the objects built for the current word
 * and are cleared together with them.
 */
#include "game/minigames/QuizManager.h"

#include <cctype>

#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/scene/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/minigames/GameHelpers.h"
#include "game/minigames/Dropzone.h"
#include "game/minigames/LetterTile.h"
#include "game/minigames/Presenters.h"

namespace {

// How long the presenters wave before Init stops them.
constexpr float kGreetingSeconds = 1.5f;
constexpr float kApplauseDelay = 0.1f;  // after the correct sound
constexpr float kNextWordDelay = 0.5f;  // after the applause
constexpr float kSayWordDelay = 0.8f;   // after the question is built

// A hidden template's copy under `parent`, shown.
template <class T>
T* CopyOf(const engine::Ref<T>& original, engine::GameObject& parent, std::string name) {
    // The template must be set; InitAlphabets checks both templates before it copies them.
    engine::GameObject* copy = engine::Resources::Instantiate(original->gameObject(), parent.transform());
    copy->SetName(std::move(name));
    copy->transform()->SetLocalScale(engine::Vector3::One());
    copy->SetActive(true);
    return copy->GetComponent<T>();
}

void DestroyChildren(const engine::Ref<engine::GameObject>& panel) {
    if (!panel) return;
    for (engine::Transform* child : panel->transform()->Children())
        engine::Object::Destroy(child->gameObject());
}

}  // namespace

// A tagged object that lacks the component is treated like a missing one: same warning, same
// nullptr.
QuizManager* QuizManager::Tagged(const engine::Component& asking) {
    engine::GameObject* holder = engine::GameObject::FindWithTag("Quiz Manager");
    QuizManager* manager = holder ? holder->GetComponent<QuizManager>() : nullptr;
    if (!manager)
        engine::Log::Warningf("{}: no QuizManager on an object tagged \"Quiz Manager\"",
                              asking.gameObject()->Path());
    return manager;
}

void QuizManager::Start() {
    source = GetComponent<engine::AudioSource>();
    Lume::PlayOnce(source, introSound);
    // The upper bound is exclusive, so five words give an index from 0 to 4. An empty list does no
    // harm here because InitAlphabets returns before using the index.
    StartingQuizNumber = engine::Random::Shared().Range(0, static_cast<int>(quizList.size()));
    Lume::SetPresenters(Mom, Boy, "Wave", true);
    Invoke("Init", kGreetingSeconds);
    // The first question is built while the greeting still runs; Init only ends the waving.
    InitAlphabets();
}

void QuizManager::Init() {
    Lume::SetPresenters(Mom, Boy, "Wave", false);
}

void QuizManager::InitAlphabets() {
    if (quizList.empty()) {
        engine::Log::Warningf("{}: the quiz has no words (quizList is empty)", gameObject()->Path());
        return;
    }
    if (!letter || !dropZoneAnswer || !DropZonePanel || !ShuffledLetterPanel) {
        engine::Log::Warningf("{}: the quiz needs its tile and slot templates and both panels",
                              gameObject()->Path());
        return;
    }
    if (ScreenFadePanel) engine::Tween::Restart(*ScreenFadePanel->gameObject(), "FadeOut");
    const QuizAlphabet& item = quizList[static_cast<size_t>(StartingQuizNumber)];
    // Wraps around at the end of the list: with five words and a start at 3 the order is 3, 4, 0,
    // 1, 2. The empty check above also keeps this from dividing by zero.
    StartingQuizNumber = (StartingQuizNumber + 1) % static_cast<int>(quizList.size());
    ++CurrentQuiz;
    engine::Log::Infof("Quiz word: {}", item.name);
    if (QuestionImage) {
        QuestionImage->sprite = item.objectImage;
        QuestionImage->SetNativeSize();
    }
    // The word is spoken once its picture is in and the praise for the last word is over, so that a
    // child who cannot read knows what to spell.
    shownWord_ = item.naratorSound;
    // The delayed call is made by name and takes no argument, which is why the clip is kept in
    // shownWord_.
    Invoke("SayWord", kSayWordDelay);
    for (char c : item.name) {
        // The cast to unsigned char is needed because toupper is undefined for negative values
        // other than EOF. Tile and slot get the same capital, so "egg" gives the tiles E, G, G and
        // the slots E, G, G.
        const std::string capital(1, static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
        LetterTile* tile = CopyOf(letter, *ShuffledLetterPanel, "Alphabet " + capital);
        tile->alphabetLetter = capital;
        Dropzone* slot = CopyOf(dropZoneAnswer, *DropZonePanel, "Dropzone " + capital);
        slot->partAnswer = capital;
        dropZoneList.push_back(slot);
        answerShuffleList.push_back(tile);
    }
    // The list is shuffled in place, then each tile in turn is moved to the end of its panel,
    // which leaves the panel in list order: for T, C, A the T goes last, then C behind it, then A.
    // The slots are not touched and keep the order of the word.
    for (const engine::Ref<LetterTile>& tile : FisherYatesCardDeckShuffle(answerShuffleList))
        tile->transform()->SetAsLastSibling();
}

void QuizManager::OnNextButtonClick() {
    Lume::SetPresenters(Mom, Boy, "Clap", true);
    if (Particles) Particles->SetActive(true);
    if (ScreenFadePanel) engine::Tween::Restart(*ScreenFadePanel->gameObject(), "FadeIn");
    // The step waits so that the clapping and the fade are seen before the question changes.
    Invoke("ShowNextQuiz", kNextWordDelay);
    if (QuestionImage) QuestionImage->gameObject()->SetActive(true);
}

void QuizManager::ShowNextQuiz() {
    // The qualified name matters: a plain OnNextButtonClick() would start the applause again and
    // schedule this method anew each time.
    GameParent::OnNextButtonClick();
    Lume::SetPresenters(Mom, Boy, "Clap", false);
}

void QuizManager::OnPrevButtonClick() {
    dropallChildren();
    GameParent::OnPrevButtonClick();
}

std::vector<engine::Ref<LetterTile>>& QuizManager::FisherYatesCardDeckShuffle(
    std::vector<engine::Ref<LetterTile>>& aList) {
    return Lume::FisherYatesShuffle(aList);
}

// The lists have to be emptied along with the panels, since InitAlphabets appends to them;
// leftover entries would be shuffled in with the next word's tiles.
void QuizManager::dropallChildren() {
    answerShuffleList.clear();
    dropZoneList.clear();
    DestroyChildren(ShuffledLetterPanel);
    DestroyChildren(DropZonePanel);
}

void QuizManager::PopupActive() {
    // Nothing happens while a tile is left in the panel or a drag is still going on.
    if (!ShuffledLetterPanel || ShuffledLetterPanel->transform()->ChildCount() > 0 || state != 1) return;
    PlaySound(true);
    // CurrentQuiz already counts the word just finished. With a limit of 10, finishing the ninth
    // leads to another word and finishing the tenth fires OnComplete.
    if (CurrentQuiz < TotalQuizLimit)
        Invoke("OnNextButtonClick", kApplauseDelay);
    else
        OnComplete.Invoke();
    dropallChildren();
}

// Reads the clip when the delay runs out, so if another question was built meanwhile, its word is
// the one spoken.
void QuizManager::SayWord() {
    Lume::PlayOnce(source, shownWord_);
}

void QuizManager::PlaySound(bool a) {
    Lume::PlayOnce(source, a ? CorrentSound : wrongSound);
}

// The names given to Invoke in this class also appear here as operations, so renaming such a
// method means changing both strings. The static state has no pointer to member and is therefore
// exposed through a getter.
void QuizManager::Register(engine::Registry& r) {
    r.Component<QuizManager, GameParent>("QuizManager")
        .Field("QuestionImage", &QuizManager::QuestionImage)
        .Field("introSound", &QuizManager::introSound)
        .Field("wrongSound", &QuizManager::wrongSound)
        .Field("CorrentSound", &QuizManager::CorrentSound)
        .Field("dropZoneAnswer", &QuizManager::dropZoneAnswer)
        .Field("letter", &QuizManager::letter)
        .Field("DropZonePanel", &QuizManager::DropZonePanel)
        .Field("ShuffledLetterPanel", &QuizManager::ShuffledLetterPanel)
        .Field("ScreenFadePanel", &QuizManager::ScreenFadePanel)
        .Field("quizList", &QuizManager::quizList)
        .Field("source", &QuizManager::source, engine::kRuntime)
        .Field("dropZoneList", &QuizManager::dropZoneList, engine::kRuntime)
        .Field("answerShuffleList", &QuizManager::answerShuffleList, engine::kRuntime)
        .Field("StartingQuizNumber", &QuizManager::StartingQuizNumber, engine::kRuntime)
        .Field("TotalQuizLimit", &QuizManager::TotalQuizLimit)
        .Field("CurrentQuiz", &QuizManager::CurrentQuiz, engine::kRuntime)
        .Field("Mom", &QuizManager::Mom)
        .Field("Boy", &QuizManager::Boy)
        .Field("Particles", &QuizManager::Particles)
        .Property<int>(
            "state", [](const QuizManager&) { return state; }, nullptr, engine::kRuntime)
        .Op("Init", &QuizManager::Init)
        .Op("InitAlphabets", &QuizManager::InitAlphabets)
        .Op("OnNextButtonClick", &QuizManager::OnNextButtonClick)
        .Op("ShowNextQuiz", &QuizManager::ShowNextQuiz)
        .Op("OnPrevButtonClick", &QuizManager::OnPrevButtonClick)
        .Op("dropallChildren", &QuizManager::dropallChildren)
        .Op("PopupActive", &QuizManager::PopupActive)
        .Op("PlaySound", &QuizManager::PlaySound)
        .Op("SayWord", &QuizManager::SayWord);
}
