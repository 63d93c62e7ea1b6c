// One letter's picture puzzle: its pieces are scattered each time it is shown, and when every piece is
// in place they lock and the manager celebrates.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Registry;
}

class PuzzleManager;
class PuzzlePiece;

class PuzzlePanel : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    engine::Ref<PuzzleManager> puzzleManager;
    std::vector<engine::Ref<PuzzlePiece>> posisiPieces;

    /// When every piece is in place: the pieces lock and the manager celebrates.
    void CheckPieces();

    void OnEnable() override;
};
