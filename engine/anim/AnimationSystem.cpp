#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/AnimationController.h"
#include "engine/core/Time.h"

namespace engine {

AnimationSystem::AnimationSystem(World& world) {
    world.AddPhase(FrameWork::Animation, [this] { Update(); });
}

AnimationSystem& AnimationSystem::Get() {
    return World::Current().Service<AnimationSystem>();
}

void AnimationSystem::Add(AnimationController* controller) {
    controllers_.emplace_back(controller);
}

void AnimationSystem::Remove(AnimationController* controller) {
    controllers_.erase(std::remove(controllers_.begin(), controllers_.end(), controller), controllers_.end());
}

// A controller's events and behaviours may enable or disable others, so the pass runs over the list as
// it began and skips the ones no longer running.
void AnimationSystem::Update() {
    const float delta = Time::DeltaTime();
    const std::vector<Ref<AnimationController>> list = controllers_;
    for (const Ref<AnimationController>& ref : list)
        if (AnimationController* c = ref.Get(); c && c->IsActiveAndEnabled()) c->Advance(delta);
}

}  // namespace engine
