// A piece of a picture puzzle: it follows the pointer with the offset it was grabbed at and snaps into
// its solved place when released near it; releasing it elsewhere leaves it there with a teasing sound.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class Registry;
}

class PuzzlePanel;

class PuzzlePiece : public engine::Behaviour, public engine::DragHandler, public engine::DropHandler {
  public:
    static void Register(engine::Registry& registry);

    bool isInteractable = true;
    engine::Vector3 posisiAwal;  ///< the solved local position
    engine::Ref<PuzzlePanel> puzzlePanel;
    engine::Vector2 pivot;  ///< from the pointer to the piece, taken when a drag begins

    /// Within a unit of its solved position.
    bool isInPlace() const;

    void OnDragStart(const engine::PointerEvent& event) override;
    void OnDragMove(const engine::PointerEvent& event) override;
    void OnDropReceived(const engine::PointerEvent& event) override;
    void OnDragStop(const engine::PointerEvent& event) override;

  private:
    /// Follows the pointer; true when that puts it near enough to its place to snap there.
    bool MoveAndSnap(engine::Vector2 pointer);
};
