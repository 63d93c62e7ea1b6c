/*
 * Fills the word card from the current letter's entry in alphabetObjet and has the word read out.
 * InitAlphabets triggers the fade and then calls InitObject, which does the filling and is also
 * registered as an operation, so it can run without the fade. Start has to find the label, audio
 * source and animation before the first card.
 */
#include "game/minigames/AlphabetPhonic.h"

#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextField.h"
#include "game/minigames/GameHelpers.h"
#include "game/minigames/LetterEntry.h"

void AlphabetPhonic::Start() {
    LetterText = Lume::FirstChildText(Letter.Get());
    source = GetComponent<engine::AudioSource>();
    anim = GetComponent<engine::AnimationController>();
    InitAlphabets();
}

void AlphabetPhonic::InitAlphabets() {
    if (anim) anim->SetTrigger("Fade in");
    InitObject();
}

void AlphabetPhonic::InitObject() {
    const AlphabetGroup* g = Lume::EntryOfLetter(alphabetObjet, *this, "alphabetObjet");
    // Without an entry the card keeps its former content and nothing is read out, though
    // InitAlphabets has already triggered the fade.
    if (!g) return;
    engine::Log::Infof("Word card: {}", g->objectName);
    if (LetterText) LetterText->SetText(g->objectAlias);
    if (nameText) {
        nameText->SetText(g->objectName);
        // Each entry has its own colour, so it is set with the word; otherwise the former card's
        // colour would stay.
        nameText->color = g->textColor;
    }
    if (animalImage) animalImage->sprite = g->objectImage;
    Lume::PlayOnce(source, g->narator);
}

void AlphabetPhonic::Register(engine::Registry& r) {
    r.Component<AlphabetPhonic, GameParent>("AlphabetPhonic")
        .Field("prevButton", &AlphabetPhonic::prevButton)
        .Field("nextButton", &AlphabetPhonic::nextButton)
        .Field("Letter", &AlphabetPhonic::Letter)
        .Field("animalImage", &AlphabetPhonic::animalImage)
        .Field("nameText", &AlphabetPhonic::nameText)
        .Field("alphabetObjet", &AlphabetPhonic::alphabetObjet)
        .Field("LetterText", &AlphabetPhonic::LetterText, engine::kRuntime)
        .Field("anim", &AlphabetPhonic::anim, engine::kRuntime)
        .Field("source", &AlphabetPhonic::source, engine::kRuntime)
        .Op("InitObject", &AlphabetPhonic::InitObject);
}
