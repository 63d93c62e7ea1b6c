// One letter's writing panel: its strokes (the BezierSplines below it, in hierarchy order) are cut into
// short segments laid over the letter, hidden until traced, in the order the finger must follow.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Registry;
}

class WriteLine;
class WriteManager;

class WritePanel : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    engine::Ref<WriteManager> writeManager;
    std::vector<engine::Ref<WriteLine>> lines;  ///< the current segments, in tracing order

    /// Rebuilds the segments from the strokes.
    void InitLines();
};
