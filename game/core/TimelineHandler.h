// Sits on the player and on other acting characters: hands the character's visible model to a cut-scene
// (detached, so the cut-scene animates it in world space) and takes it back afterwards; while a
// cut-scene plays the character follows its model.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AnimationController;
class AnimationControllerAsset;
class GroundingIK;
class Registry;
}  // namespace engine

namespace Lume {
class TimelineManager;
}

class TimelineHandler : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    engine::Ref<engine::AnimationController> m_Character;
    engine::Ref<engine::AnimationControllerAsset> m_Controller;
    engine::Ref<engine::AnimationController> m_Animator;
    engine::Ref<engine::GroundingIK> m_Grounder;
    engine::Ref<Lume::TimelineManager> m_TimelineManager;
    bool isInit = false;

    void Init();
    void IsTimeLine(bool timeline);
    void LateUpdate() override;
};
