// The passenger's side of a jet ski: the passenger's full-body IK and the seat, hand, foot and body
// targets it is posed on, in the same roles as the rider's. Data only.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class FullBodyBipedIK;
class Registry;
class Transform;
}  // namespace engine

class JetSkiPassenger : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    engine::Ref<engine::FullBodyBipedIK> Character;
    engine::Ref<engine::Transform> CharacterPos;
    engine::Ref<engine::Transform> LH;
    engine::Ref<engine::Transform> RH;
    engine::Ref<engine::Transform> LL;
    engine::Ref<engine::Transform> RL;
    engine::Ref<engine::Transform> B;
    engine::Ref<engine::Transform> B2;

    static float BoolToFloat(bool value, float p, float n) { return value ? p : n; }
};
