// A letter tile of the letter sequence game: dragged with the finger, it floats above the rows and lets
// the pointer through to the box under it; released, it goes back to its row.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class Registry;
class Transform;
}  // namespace engine

class LetterBehaviour : public engine::Behaviour, public engine::DragHandler {
  public:
    static void Register(engine::Registry& registry);

    engine::Ref<engine::Transform> prevParent;  ///< where the tile returns when a drag ends

    void setParentTo(engine::Transform* parentDest) { prevParent = parentDest; }

    void OnDragStart(const engine::PointerEvent& event) override;
    void OnDragMove(const engine::PointerEvent& event) override;
    void OnDragStop(const engine::PointerEvent& event) override;
};
