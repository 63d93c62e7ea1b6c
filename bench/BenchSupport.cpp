/*
 * Builds the common ground of the benchmarks. ContentWorld registers the game's types and returns
 * options pointing at the source tree's content, and AddWalker fits an object that already exists
 * with body, animation and motor. The caller creates the world from those options before adding
 * walkers.
 */
#include "bench/BenchSupport.h"

#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationControllerAsset.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/RegisterGameTypes.h"
#include "game/player/CharacterController.h"
#include "game/player/Grounder.h"

namespace bench {

engine::WorldOptions ContentWorld() {
    game::RegisterAllTypes();
    engine::WorldOptions options;
    options.contentDir = std::string(FW_SOURCE_DIR) + "/content";
    return options;
}

Lume::CharacterController* AddWalker(engine::GameObject* go, engine::AnimationControllerAsset* controller,
                                     Lume::Grounder* probe, engine::LayerMask ground, float forwardReach) {
    go->AddComponent<engine::RigidBody>()->mass = 60;
    auto* capsule = go->AddComponent<engine::CapsuleCollider>();
    capsule->height = 1.7f;
    capsule->radius = 0.3f;
    // Half of the 1.7 height, which puts the capsule's foot at the object's origin.
    capsule->center = {0, 0.85f, 0};
    go->AddComponent<engine::AnimationController>()->controller = controller;
    auto* motor = go->AddComponent<Lume::CharacterController>();
    motor->m_Grounder = probe;
    motor->GroundMask = ground;
    // Bit 0 alone, which is layer 0.
    motor->ForwardMask = engine::LayerMask{1u};
    motor->ForwarCastHeight = 0.5f;
    motor->ForwarCastDistance = forwardReach;
    return motor;
}

}  // namespace bench
