/*
 * Carries a quiz letter to wherever parentPos points on release. Start fetches the QuizManager and
 * writes the letter on the first child; a drag then lifts the tile one level up, follows the
 * pointer and reattaches it. The shared QuizManager::state is 0 during a drag and 1 from the
 * release.
 */
#include "game/minigames/LetterTile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UIGroup.h"
#include "game/minigames/GameHelpers.h"
#include "game/minigames/QuizManager.h"

void LetterTile::Start() {
    manager = QuizManager::Tagged(*this);
    if (engine::Transform* label = transform()->GetChild(0))
        if (auto* text = label->gameObject()->GetComponent<engine::TextField>())
            text->SetText(alphabetLetter);
}

void LetterTile::OnDragStart(const engine::PointerEvent&) {
    Lume::SetFloating(*this, true);
    parentPos = transform()->Parent();
    if (parentPos) transform()->SetParent(parentPos->Parent());
    QuizManager::state = 0;
}

void LetterTile::OnDragMove(const engine::PointerEvent& event) {
    transform()->SetPosition({event.position.x, event.position.y, 0});
}

// A slot of the tile's letter has set parentPos to itself during the drop, which comes first.
void LetterTile::OnDragStop(const engine::PointerEvent&) {
    Lume::SetFloating(*this, false);
    if (parentPos) {
        transform()->SetParent(parentPos.Get());
        // Changing the parent is not enough: the tile must also move from the release point onto
        // its new parent.
        transform()->SetPosition(parentPos->Position());
    }
    // The manager is called last, with the tile placed and the state restored.
    QuizManager::state = 1;
    if (manager) manager->PopupActive();
}

void LetterTile::setParentPos(engine::Transform* tr) {
    parentPos = tr;
    // A tile without a UIGroup only gets its new parent.
    if (auto* group = GetComponent<engine::UIGroup>()) group->interactable = false;
}

void LetterTile::Register(engine::Registry& r) {
    r.Component<LetterTile>("LetterTile")
        .Field("alphabetLetter", &LetterTile::alphabetLetter)
        .Field("parentPos", &LetterTile::parentPos, engine::kRuntime)
        .Field("manager", &LetterTile::manager, engine::kRuntime)
        .Op("setParentPos", &LetterTile::setParentPos);
}
