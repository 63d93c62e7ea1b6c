/*
 * Moves a letter tile by changing its parent: OnDragStart remembers the parent and lifts the tile
 * one level up, OnDragMove follows the pointer, and OnDragStop attaches it to prevParent. Calling
 * setParentTo during the drag changes where it lands.
 */
#include "game/minigames/LetterBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerEvent.h"
#include "game/minigames/GameHelpers.h"

void LetterBehaviour::OnDragStart(const engine::PointerEvent&) {
    prevParent = transform()->Parent();
    if (prevParent) transform()->SetParent(prevParent->Parent());
    Lume::SetFloating(*this, true);
}

void LetterBehaviour::OnDragMove(const engine::PointerEvent& event) {
    transform()->SetPosition({event.position.x, event.position.y, 0});
}

// The row's layout puts the tile back in its place.
void LetterBehaviour::OnDragStop(const engine::PointerEvent&) {
    // Floating ends even when there is no parent to go back to.
    Lume::SetFloating(*this, false);
    if (prevParent) transform()->SetParent(prevParent.Get());
}

void LetterBehaviour::Register(engine::Registry& r) {
    r.Component<LetterBehaviour>("LetterBehaviour")
        .Field("prevParent", &LetterBehaviour::prevParent, engine::kRuntime)
        .Op("setParentTo", &LetterBehaviour::setParentTo);
}
