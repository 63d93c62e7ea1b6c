// The IK module's state in a world: the enabled solvers (full-body, hand posers, grounders), solved once
// per frame after the late updates, cut-scene directors and tweens have placed their targets, and before
// the camera and the drawing.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace engine {

class IKComponent;

class IKSystem : public WorldService {
  public:
    explicit IKSystem(World& world);
    static IKSystem& Get();

    void Add(IKComponent* solver);
    void Remove(IKComponent* solver);
    /// Every enabled solver, in the order they were enabled.
    void Solve();

  private:
    std::vector<Ref<IKComponent>> solvers_;
};

}  // namespace engine
