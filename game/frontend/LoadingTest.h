// The animated indicator of a loading screen: plays each sprite's "Loading" tween once, in a random
// order, one every tenth of a second.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Registry;
class Tween;
}  // namespace engine

class LoadingTest : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    std::vector<int32_t> _originalList;       ///< the sprites not yet played
    std::vector<int32_t> _numbersToGenerate;  ///< not read
    std::vector<engine::Ref<engine::Tween>> AnimationSprites;

    void Start() override { StartRoutine(PlayInRandomOrder()); }

  private:
    engine::Routine PlayInRandomOrder();
};
