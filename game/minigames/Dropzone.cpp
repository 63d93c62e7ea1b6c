/*
 * Compares a dropped tile's letter with the slot's own, then either hands the tile this slot's
 * transform or has the QuizManager play the wrong sound. The manager is looked up at each drop, so
 * `parent` stays unset until the first one.
 */
#include "game/minigames/Dropzone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/TextField.h"
#include "game/minigames/GameHelpers.h"
#include "game/minigames/LetterTile.h"
#include "game/minigames/QuizManager.h"

void Dropzone::Start() {
    if (engine::TextField* hint = Lume::FirstChildText(this)) hint->SetText(partAnswer);
}

void Dropzone::OnDropReceived(const engine::PointerEvent& event) {
    parent = QuizManager::Tagged(*this);
    engine::GameObject* dropped = event.dragged;
    // A drop with no dragged object, without the tag or without a LetterTile ends up as a wrong
    // answer. The comparison that follows is exact, so "a" does not fit a slot for "A".
    auto* tile = dropped && dropped->CompareTag("Letter") ? dropped->GetComponent<LetterTile>() : nullptr;
    if (tile && compareAnswer(tile->alphabetLetter)) {
        tile->setParentPos(transform());
        return;
    }
    if (parent) parent->PlaySound(false);
}

void Dropzone::Register(engine::Registry& r) {
    r.Component<Dropzone>("Dropzone")
        .Field("partAnswer", &Dropzone::partAnswer)
        .Field("parent", &Dropzone::parent, engine::kRuntime)
        .Op("compareAnswer", &Dropzone::compareAnswer);
}
