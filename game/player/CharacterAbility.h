// The base of optional character abilities (data assets handed the character they act for). An extension
// point: nothing in the game creates or calls one yet.
#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"

namespace engine {
class AnimationController;
class Registry;
class Transform;
}  // namespace engine

namespace Lume {
class CharacterController;
}

class CharacterAbility : public engine::Asset {
  public:
    static void Register(engine::Registry& registry);

    engine::Ref<engine::Transform> m_Transform;
    engine::Ref<engine::AnimationController> m_Animator;
    engine::Ref<Lume::CharacterController> m_Controller;

    /// Stores the character this ability acts for.
    virtual void Init(engine::Transform* transform, engine::AnimationController* animator,
                      Lume::CharacterController* charactercontroller);
    virtual void Move() {}
};
