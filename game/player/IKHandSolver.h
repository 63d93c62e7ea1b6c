// Keeps a hand's IK target on a source transform (a point on a prop that animation moves), after the
// frame's updates.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Registry;
class Transform;
}  // namespace engine

class IKHandSolver : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    engine::Ref<engine::Transform> source;

    void LateUpdate() override;
};
