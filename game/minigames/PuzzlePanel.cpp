/*
 * Scatters and unlocks the pieces whenever the panel is enabled, and decides when the puzzle is
 * solved. A piece calls CheckPieces as its drag ends; once all are in place they are locked and
 * the manager is told. A locked piece no longer calls CheckPieces, so a solved puzzle is not
 * celebrated again by dragging it.
 */
#include "game/minigames/PuzzlePanel.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "game/minigames/PuzzleManager.h"
#include "game/minigames/PuzzlePiece.h"

namespace {
// Scattered pieces land in [-500, 500) x [-200, 200) of the panel.
constexpr int kScatterX = 500;
constexpr int kScatterY = 200;
}  // namespace

void PuzzlePanel::OnEnable() {
    engine::Random& random = engine::Random::Shared();
    for (const engine::Ref<PuzzlePiece>& piece : posisiPieces) {
        if (!piece) continue;
        const auto x = static_cast<float>(random.Range(-kScatterX, kScatterX));
        const auto y = static_cast<float>(random.Range(-kScatterY, kScatterY));
        piece->transform()->SetLocalPosition({x, y, 0});
        // Lifts the lock CheckPieces set if the puzzle was solved before.
        piece->isInteractable = true;
    }
}

void PuzzlePanel::CheckPieces() {
    // Unset entries count as in place, so a gap in the list cannot block the solution.
    const bool solved =
        std::all_of(posisiPieces.begin(), posisiPieces.end(),
                    [](const engine::Ref<PuzzlePiece>& piece) { return !piece || piece->isInPlace(); });
    if (!solved) return;
    for (const engine::Ref<PuzzlePiece>& piece : posisiPieces)
        if (piece) piece->isInteractable = false;
    if (puzzleManager) puzzleManager->PlayCompliSound();
}

void PuzzlePanel::Register(engine::Registry& r) {
    r.Component<PuzzlePanel>("PuzzlePanel")
        .Field("puzzleManager", &PuzzlePanel::puzzleManager)
        .Field("posisiPieces", &PuzzlePanel::posisiPieces)
        .Op("CheckPieces", &PuzzlePanel::CheckPieces);
}
