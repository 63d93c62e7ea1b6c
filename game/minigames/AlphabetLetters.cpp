/*
 * Shows the current letter in both cases, then runs a timed chain: InitAlphabets sets the texts
 * and schedules playUpperCase, which schedules playlowerCase. Each step triggers its animation and
 * plays its clip. Start has to find the texts, animations and audio source before it calls
 * InitAlphabets, because the chain uses them.
 */
#include "game/minigames/AlphabetLetters.h"

#include <cctype>

#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextField.h"
#include "game/minigames/GameHelpers.h"
#include "game/minigames/LetterEntry.h"

namespace {
constexpr float kCapitalDelay = 0.15f;
constexpr float kSmallLetterDelay = 1;  // after the capital
}  // namespace

void AlphabetLetters::Start() {
    upperCaseText = Lume::FirstChildText(upperCase.Get());
    lowerCaseText = Lume::FirstChildText(lowerCase.Get());
    // An unset image gives a null controller, which the play steps test before they trigger
    // anything.
    upperAnim = upperCase ? upperCase->GetComponent<engine::AnimationController>() : nullptr;
    lowerAnim = lowerCase ? lowerCase->GetComponent<engine::AnimationController>() : nullptr;
    audioSource = GetComponent<engine::AudioSource>();
    InitAlphabets();
}

void AlphabetLetters::InitAlphabets() {
    const char letter = changeAlphabet();
    if (upperCaseText) upperCaseText->SetText(std::string(1, letter));
    // tolower returns an int, hence the cast back to a character: B gives b.
    if (lowerCaseText) lowerCaseText->SetText(std::string(1, static_cast<char>(std::tolower(letter))));
    engine::Log::Infof("Letter: {}", letter);
    // The capital follows after 0.15 seconds and the small letter one second later, 1.15 seconds
    // after the texts change.
    Invoke("playUpperCase", kCapitalDelay);
}

void AlphabetLetters::playUpperCase() {
    if (upperAnim) upperAnim->SetTrigger("Activate");
    // A letter without a clip only loses its sound; the small letter is still scheduled below.
    if (const auto* clip = Lume::EntryOfLetter(UppercaseSound, *this, "UppercaseSound"))
        Lume::PlayOnce(audioSource, *clip);
    Invoke("playlowerCase", kSmallLetterDelay);
}

void AlphabetLetters::playlowerCase() {
    if (lowerAnim) lowerAnim->SetTrigger("Activate");
    if (const auto* clip = Lume::EntryOfLetter(LowercaseSound, *this, "LowercaseSound"))
        Lume::PlayOnce(audioSource, *clip);
    // The letter is asked for again at this moment, not carried along from InitAlphabets.
    engine::Log::Infof("Letter said: {}", changeAlphabet());
}

void AlphabetLetters::Register(engine::Registry& r) {
    r.Component<AlphabetLetters, GameParent>("AlphabetLetters")
        .Field("prevButton", &AlphabetLetters::prevButton)
        .Field("nextButton", &AlphabetLetters::nextButton)
        .Field("upperCase", &AlphabetLetters::upperCase)
        .Field("lowerCase", &AlphabetLetters::lowerCase)
        .Field("UppercaseSound", &AlphabetLetters::UppercaseSound)
        .Field("LowercaseSound", &AlphabetLetters::LowercaseSound)
        .Field("audioSource", &AlphabetLetters::audioSource, engine::kRuntime)
        .Field("upperCaseText", &AlphabetLetters::upperCaseText, engine::kRuntime)
        .Field("lowerCaseText", &AlphabetLetters::lowerCaseText, engine::kRuntime)
        .Field("lowerAnim", &AlphabetLetters::lowerAnim, engine::kRuntime)
        .Field("upperAnim", &AlphabetLetters::upperAnim, engine::kRuntime)
        .Op("playUpperCase", &AlphabetLetters::playUpperCase)
        .Op("playlowerCase", &AlphabetLetters::playlowerCase);
}
