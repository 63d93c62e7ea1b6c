// The point button of the writing game: the finger drags it along the letter. Each drag movement over
// it reveals the segment it sits on and hops it to the start of the next one, so the letter is drawn
// piece by piece in stroke order, one stroke per touch; lifting the finger in the middle of a stroke
// teases.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class Registry;
}

class WriteManager;

class WriteDrawer : public engine::Behaviour, public engine::DragHandler {
  public:
    static void Register(engine::Registry& registry);

    engine::Ref<WriteManager> writeManager;
    int currentIndex = 0;  ///< the segment the button sits on
    bool isOver = false;   ///< the letter is finished

    /// Back to the first segment of the letter shown.
    void InitDrawer();

    void OnDragStart(const engine::PointerEvent& event) override;
    void OnDragMove(const engine::PointerEvent& event) override;
    void OnDragStop(const engine::PointerEvent& event) override;

  private:
    bool tracedThisDrag_ = false;
};
