// Keeps a level's object on the player (the object tagged "Player"), so that something of an
// environment scene goes where the player goes: the party's popper, whose pop buttons measure their
// range from the player's hand, and what the player has put in the shopping cart they push.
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

    /// Metres from the player's position: in world axes, or in the player's own when TurnWith.
    engine::Vector3 Offset;
    bool TurnWith = false;  ///< also turned as the player is
    engine::Ref<engine::Transform> Target;  ///< the object tagged "Player", looked for until found

    void LateUpdate() override;
};
