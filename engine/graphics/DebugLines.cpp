#include "engine/graphics/DebugLines.h"

namespace engine {

// End of frame, order -10: after rendering has drawn them and before the scene loads that are due.
DebugLines::DebugLines(World& world) {
    world.AddPhase(FrameWork::DebugLinesDropped, [this] { lines_.clear(); });
}

DebugLines& DebugLines::Get() {
    return World::Current().Service<DebugLines>();
}

}  // namespace engine
