// A box of the letter sequence game: it shows a letter or waits, empty, for the missing one. A letter
// dropped on the empty box is checked by the game; a drop on a box that shows a letter is wrong.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class Registry;
class TextField;
}  // namespace engine

class SquenceMasterControl;

class ProblemBoxBehaviour : public engine::Behaviour, public engine::DropHandler {
  public:
    static void Register(engine::Registry& registry);

    engine::Ref<engine::TextField> childText;
    bool isFilled = false;  ///< shows a letter and takes no drop
    engine::Ref<SquenceMasterControl> parentScript;

    void hasFilled(bool a) { isFilled = a; }

    void Start() override;
    void OnDropReceived(const engine::PointerEvent& event) override;
};
