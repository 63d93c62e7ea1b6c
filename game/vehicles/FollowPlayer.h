// Keeps a level's object on the player (the object tagged "Player"), so that something of an
// environment scene goes where the player goes: the party's popper, whose pop buttons measure their
// range from the player's hand.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Registry;
class Transform;
}  // namespace engine

class FollowPlayer : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    engine::Vector3 Offset;                 ///< metres from the player's position, in world axes
    engine::Ref<engine::Transform> Target;  ///< the object tagged "Player", looked for until found

    void LateUpdate() override;
};
