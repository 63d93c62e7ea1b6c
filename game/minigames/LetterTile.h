// A letter tile of the quiz: dragged with the pointer, it floats above the panels and goes back to
// where it came from when released, unless a slot of its letter took it.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class Registry;
class Transform;
}  // namespace engine

class QuizManager;

class LetterTile : public engine::Behaviour, public engine::DragHandler {
  public:
    static void Register(engine::Registry& registry);

    std::string alphabetLetter;                ///< in capitals
    engine::Ref<engine::Transform> parentPos;  ///< where the tile returns when a drag ends
    engine::Ref<QuizManager> manager;

    /// A slot of the tile's letter takes it: the tile returns there from now on.
    void setParentPos(engine::Transform* tr);

    void Start() override;
    void OnDragStart(const engine::PointerEvent& event) override;
    void OnDragMove(const engine::PointerEvent& event) override;
    void OnDragStop(const engine::PointerEvent& event) override;
};
