// Carries an object (a hat, a look-at point) along with a head: each frame its local pose becomes the
// followed transform's world pose, so it is placed as a root or under an unmoving parent.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Registry;
class Transform;
}  // namespace engine

class FollowHead : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    engine::Ref<engine::Transform> ObjectToFollow;

    void Update() override;
};
