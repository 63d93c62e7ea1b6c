// Lets an event list cross-fade a character's animation to a state by name.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AnimationController;
class Registry;
}  // namespace engine

class CrossFadeAnimation : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    engine::Ref<engine::AnimationController> anim;  ///< found at start on this object
    float delayTime = 0;                            ///< seconds of the cross-fade

    void Start() override;
    void PlayString(std::string str);
};
