#include "game/minigames/PuzzlePiece.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "game/minigames/PuzzleManager.h"
#include "game/minigames/PuzzlePanel.h"

namespace {
constexpr float kInPlaceDistance = 1;
}

bool PuzzlePiece::isInPlace() const {
    return (transform()->LocalPosition() - posisiAwal).Magnitude() < kInPlaceDistance;
}

// A locked piece is brought to the top too, though it does not move.
void PuzzlePiece::OnDragStart(const engine::PointerEvent& event) {
    const engine::Vector3 at = transform()->Position();
    pivot = engine::Vector2{at.x, at.y} - event.position;
    transform()->SetAsLastSibling();
}

void PuzzlePiece::OnDragMove(const engine::PointerEvent& event) {
    if (isInteractable) MoveAndSnap(event.position);
}

// The piece follows the pointer and is drawn on top, so its own release lands on it. A drop of another
// piece (a locked one, which stayed behind) does not move this one.
void PuzzlePiece::OnDropReceived(const engine::PointerEvent& event) {
    if (!isInteractable || event.dragged != gameObject()) return;
    if (!MoveAndSnap(event.position))
        if (puzzlePanel && puzzlePanel->puzzleManager) puzzlePanel->puzzleManager->PlayMockSound();
}

void PuzzlePiece::OnDragStop(const engine::PointerEvent&) {
    if (isInteractable && puzzlePanel) puzzlePanel->CheckPieces();
}

bool PuzzlePiece::MoveAndSnap(engine::Vector2 pointer) {
    const engine::Vector2 to = pointer + pivot;
    transform()->SetPosition({to.x, to.y, 0});
    const float snap =
        puzzlePanel && puzzlePanel->puzzleManager ? puzzlePanel->puzzleManager->snapDistance : 0;
    if ((transform()->LocalPosition() - posisiAwal).Magnitude() >= snap) return false;
    transform()->SetLocalPosition(posisiAwal);
    return true;
}

void PuzzlePiece::Register(engine::Registry& r) {
    r.Component<PuzzlePiece>("PuzzlePiece")
        .Field("isInteractable", &PuzzlePiece::isInteractable)
        .Field("posisiAwal", &PuzzlePiece::posisiAwal)
        .Field("puzzlePanel", &PuzzlePiece::puzzlePanel)
        .Field("pivot", &PuzzlePiece::pivot, engine::kRuntime);
}
