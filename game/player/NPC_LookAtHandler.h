// Turns a non-player character's head toward the player who comes close in front of it: within
// viewRadius and inside the front cone of viewAngle. The player is looked up three seconds after the
// start, once the level has placed it.
#pragma once

#include "engine/anim/HumanBone.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class LookAtIK;
class Registry;
class Transform;
}  // namespace engine

class NPC_LookAtHandler : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    engine::HumanBone playerLookAtTarget = engine::HumanBone::Head;
    float viewAngle = 90;  ///< degrees, the whole front cone
    float viewRadius = 3;  ///< metres
    engine::Ref<engine::LookAtIK> LIK;
    engine::Ref<engine::Transform> player;
    bool look = false;
    float w = 0;

    void Start() override;
    void Update() override;
    void Init();
};
