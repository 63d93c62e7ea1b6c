/*
 * Shows the current letter's animal card with its narration, and plays the animal's own sound on
 * request. Start finds the components, lets InitAnimalGroup give each card its background and only
 * then shows the first card, because InitAlphabets takes the background from the card. Narration
 * plays through source, the animal's sound through animalSource.
 */
#include "game/minigames/AnimalsChanel.h"

#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextField.h"
#include "game/minigames/GameHelpers.h"
#include "game/minigames/LetterEntry.h"

namespace {
// The background of each letter: C, O and W have their own.
size_t BackgroundOf(size_t letter) {
    // Letters count from 0 at A, which makes C 2, O 14 and W 22. The largest result is 3, so the
    // list needs four backgrounds.
    switch (letter) {
        case 2:
            return 1;  // C
        case 14:
            return 2;  // O
        case 22:
            return 3;  // W
        default:
            return 0;
    }
}
}  // namespace

void AnimalsChanel::Start() {
    // This is the image that displays a background; the member of the same name in AnimalGroup is
    // the sprite to put in it.
    background = GetComponent<engine::Image>();
    source = GetComponent<engine::AudioSource>();
    anim = GetComponent<engine::AnimationController>();
    InitAnimalGroup();
    InitAlphabets();
}

// A missing background leaves the card on background 0, or on none.
void AnimalsChanel::InitAnimalGroup() {
    // One warning covers the whole list, however many letters fall back.
    bool warned = false;
    for (size_t i = 0; i < animalGroupList.size(); ++i) {
        size_t wanted = BackgroundOf(i);
        // With two backgrounds, C keeps its background 1, while O and W, wanting 2 and 3, fall
        // back to 0.
        if (wanted >= backgroundList.size()) {
            if (!warned)
                engine::Log::Warningf("{}: backgroundList has {} of the 4 backgrounds", gameObject()->Path(),
                                      backgroundList.size());
            warned = true;
            wanted = 0;
        }
        // Tested again because in an empty list even 0 is out of range; the card then gets no
        // sprite.
        animalGroupList[i].background = wanted < backgroundList.size() ? backgroundList[wanted] : nullptr;
    }
}

void AnimalsChanel::InitAlphabets() {
    if (const AnimalGroup* g = Lume::EntryOfLetter(animalGroupList, *this, "animalGroupList")) {
        engine::Log::Infof("Animal card: {}", g->objectName);
        if (animalName) animalName->SetText(g->objectName);
        if (animalImage) animalImage->sprite = g->objectImage;
        // Set even when the card has no background, so the former card's does not stay behind.
        if (background) background->sprite = g->background;
        Lume::PlayOnce(source, g->narator);
    }
    // Stands outside the lookup, so the fade runs even for a letter without an entry.
    if (anim) anim->SetTrigger("Fade in");
}

void AnimalsChanel::playAnimalSound() {
    // Looked up at each request, so the sound belongs to the letter current at that moment.
    if (const AnimalGroup* g = Lume::EntryOfLetter(animalGroupList, *this, "animalGroupList"))
        Lume::PlayOnce(animalSource, g->animalSound);
}

void AnimalsChanel::Register(engine::Registry& r) {
    r.Component<AnimalsChanel, GameParent>("AnimalsChanel")
        .Field("animalImage", &AnimalsChanel::animalImage)
        .Field("tapForSound", &AnimalsChanel::tapForSound)
        .Field("prevButton", &AnimalsChanel::prevButton)
        .Field("nextButton", &AnimalsChanel::nextButton)
        .Field("animalSource", &AnimalsChanel::animalSource)
        .Field("animalName", &AnimalsChanel::animalName)
        .Field("backgroundList", &AnimalsChanel::backgroundList)
        .Field("animalGroupList", &AnimalsChanel::animalGroupList)
        .Field("background", &AnimalsChanel::background, engine::kRuntime)
        .Field("source", &AnimalsChanel::source, engine::kRuntime)
        .Field("anim", &AnimalsChanel::anim, engine::kRuntime)
        .Op("InitAnimalGroup", &AnimalsChanel::InitAnimalGroup)
        .Op("playAnimalSound", &AnimalsChanel::playAnimalSound);
}
