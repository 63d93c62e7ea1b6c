/*
 * Runs the picture choice game for the current letter. Start gathers the words of all letters into
 * objectList, finds the audio source and the parent's animation controller, and then calls
 * InitAlphabets, which draws the choices and hands one to each tile together with a pointer to
 * this script. The arrows trigger the transition, let GameParent make the step and then refresh
 * the letter text. AnimationTrigger and playSound present the outcome of a pick.
 */
#include "game/minigames/ScrambleTheChoiceScript.h"

#include "engine/anim/AnimationController.h"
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
#include "game/minigames/GameHelpers.h"
#include "game/minigames/LetterEntry.h"
#include "game/minigames/LetterTileBehaviour.h"

namespace {
constexpr float kAfterOpening = 0.05f;

// The list must not be empty, as there would be no element to return. The result refers into the
// list itself; InitAlphabets copies it into its choices.
const ObjectWord& AnyOf(const std::vector<ObjectWord>& words) {
    return words[static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(words.size())))];
}
}  // namespace

void ScrambleTheChoiceScript::Start() {
    // Has to be filled before InitAlphabets runs, which draws the other tiles' words from it.
    objectList.clear();
    for (const CorrectWords& letter : correctWordList)
        objectList.insert(objectList.end(), letter.correctWords.begin(), letter.correctWords.end());
    source = GetComponent<engine::AudioSource>();
    if (engine::Transform* up = transform()->Parent()) anim = up->gameObject()->GetComponent<engine::AnimationController>();
    Lume::PlayOnce(source, openingWords);
    // A two-second opening clip puts the letter at 2.05 seconds; without a clip it follows after
    // 0.05.
    Invoke("speakLetterA", (openingWords ? openingWords->Length() : 0) + kAfterOpening);
    InitAlphabets();
}

// The right word first, then a random word for each other tile, redrawn once for each earlier choice of
// the same letter it meets; shuffled, one per tile.
void ScrambleTheChoiceScript::InitAlphabets() {
    const CorrectWords* item = Lume::EntryOfLetter(correctWordList, *this, "correctWordList");
    if (!item) return;
    if (item->correctWords.empty()) {
        engine::Log::Warningf("{}: correctWordList has no words for {}", gameObject()->Path(), changeAlphabet());
        return;
    }
    std::vector<ObjectWord> choices{AnyOf(item->correctWords)};
    // With only two children, two choices are drawn: the right one and one other.
    const int tiles = std::min(kTiles, transform()->ChildCount());
    for (int index = 1; index < tiles; ++index) {
        choices.push_back(AnyOf(objectList));
        // For the third choice the second is compared first, then the first. A word redrawn at the
        // first is not compared with the second again, so two choices can still share a letter.
        for (int j = index - 1; j >= 0; --j)
            if (choices[static_cast<size_t>(j)].alphabet == choices[static_cast<size_t>(index)].alphabet)
                choices[static_cast<size_t>(index)] = AnyOf(objectList);
    }
    Lume::FisherYatesShuffle(choices);
    engine::Log::Infof("Find the picture: {}", changeAlphabet());
    for (int k = 0; k < static_cast<int>(choices.size()); ++k) {
        auto* tile = transform()->GetChild(k)->gameObject()->GetComponent<LetterTileBehaviour>();
        if (tile) tile->setObj(this, choices[static_cast<size_t>(k)]);
        else engine::Log::Warningf("{}: child {} is no choice tile", gameObject()->Path(), k);
    }
}

void ScrambleTheChoiceScript::OnNextButtonClick() {
    if (anim) anim->SetTrigger("Next Quiz");
    GameParent::OnNextButtonClick();
    // Comes after the base step so that the text shows the letter arrived at.
    AfterStep();
}

void ScrambleTheChoiceScript::OnPrevButtonClick() {
    if (anim) anim->SetTrigger("Next Quiz");
    GameParent::OnPrevButtonClick();
    AfterStep();
}

void ScrambleTheChoiceScript::AfterStep() {
    if (alphabetText) alphabetText->SetText(std::string(1, changeAlphabet()));
}

// Word, letter and picture are filled in before the trigger, so the fade already shows the new
// content.
void ScrambleTheChoiceScript::AnimationTrigger(const ObjectWord& obj) {
    if (objectName) objectName->SetText(obj.objectName);
    if (alphabetText) alphabetText->SetText(obj.alphabet);
    if (letterImage) letterImage->sprite = obj.objectImage;
    if (anim) anim->SetTrigger("Fade in");
}

// After a wrong pick the clip passed in is ignored.
void ScrambleTheChoiceScript::playSound(bool isCorrect, engine::AudioClip* a) {
    playSound(isCorrect ? a : tryAgainWord.Get());
}

void ScrambleTheChoiceScript::playSound(engine::AudioClip* a) {
    Lume::PlayOnce(source, a);
}

void ScrambleTheChoiceScript::speakLetterA() {
    Lume::PlayOnce(source, letterA);
}

void ScrambleTheChoiceScript::Register(engine::Registry& r) {
    r.Component<ScrambleTheChoiceScript, GameParent>("ScrambleTheChoiceScript")
        .Field("objectName", &ScrambleTheChoiceScript::objectName)
        .Field("alphabetText", &ScrambleTheChoiceScript::alphabetText)
        .Field("letterImage", &ScrambleTheChoiceScript::letterImage)
        .Field("openingWords", &ScrambleTheChoiceScript::openingWords)
        .Field("tryAgainWord", &ScrambleTheChoiceScript::tryAgainWord)
        .Field("letterA", &ScrambleTheChoiceScript::letterA)
        .Field("congratWords", &ScrambleTheChoiceScript::congratWords)
        .Field("correctWordList", &ScrambleTheChoiceScript::correctWordList)
        .Field("objectList", &ScrambleTheChoiceScript::objectList, engine::kRuntime)
        .Field("source", &ScrambleTheChoiceScript::source, engine::kRuntime)
        .Field("anim", &ScrambleTheChoiceScript::anim, engine::kRuntime)
        .Op("speakLetterA", &ScrambleTheChoiceScript::speakLetterA);
}
