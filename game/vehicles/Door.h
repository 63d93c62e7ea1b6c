// A door or cupboard that opens in its own style: SetType hands its opening style to the door's
// animation controller (the integer "TypeOpen"), whose states swing it open.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AnimationController;
class Registry;
}  // namespace engine

class Door : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    int openType = 0;
    engine::Ref<engine::AnimationController> animator;  ///< found on the door or its parents at start

    void Start() override;
    void SetType();
};
