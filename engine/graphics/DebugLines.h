// Lines drawn over the 3D view for one frame (the navigation mesh and the agents' paths): modules add
// them during the frame, the window draws them on top of the scene, and they are dropped at the end of
// the frame. Headless runs collect and drop them the same way.
#pragma once

#include <vector>

#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

class DebugLines : public WorldService {
  public:
    struct Line {
        Vector3 from, to;  ///< world space
        Color color;
    };

    explicit DebugLines(World& world);
    static DebugLines& Get();

    void Add(Vector3 from, Vector3 to, Color color) { lines_.push_back({from, to, color}); }
    const std::vector<Line>& Lines() const { return lines_; }

  private:
    std::vector<Line> lines_;
};

}  // namespace engine
