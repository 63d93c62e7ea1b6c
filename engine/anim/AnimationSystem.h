// The animation module's state in a world: the enabled animation controllers, advanced once per frame in
// the animation phase in the order they were enabled.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace engine {

class AnimationController;

class AnimationSystem : public WorldService {
  public:
    explicit AnimationSystem(World& world);
    static AnimationSystem& Get();

    void Add(AnimationController* controller);
    void Remove(AnimationController* controller);

  private:
    void Update();

    std::vector<Ref<AnimationController>> controllers_;
};

}  // namespace engine
