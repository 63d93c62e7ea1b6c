// A loading screen's background: each time it is shown, its image takes one of the pictures at random.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Registry;
class Sprite;
}  // namespace engine

class RandomBG : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    std::vector<engine::Ref<engine::Sprite>> LoadingBgs;

    void OnEnable() override;
};
