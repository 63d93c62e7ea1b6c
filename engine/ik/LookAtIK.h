// Turns a character's head and spine toward a target (dialogues, non-player characters noticing the
// player). Cut-scenes switch the player's off while they animate it.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ik/IKComponent.h"

namespace engine {

class Registry;
class Transform;

class LookAtIK : public IKComponent {
  public:
    static void Register(Registry& registry);

    Ref<Transform> target;  ///< looked at; none: the IK does nothing
};

}  // namespace engine
