// Shared scaffolding of the benchmarks: a world over the repository's content with every type
// registered, and the walking character that the player and the non-player characters share.
#pragma once

#include "engine/core/Layers.h"
#include "engine/core/World.h"

namespace engine {
class AnimationControllerAsset;
class GameObject;
}  // namespace engine

namespace Lume {
class CharacterController;
class Grounder;
}  // namespace Lume

namespace bench {

/// Options of a world that reads the repository's content/, with every type registered first.
engine::WorldOptions ContentWorld();

/// Gives the object a character's body (60 kg, a 1.7 m capsule), its animation controller and the motor
/// with this ground probe and a forward ray 0.5 m up against the default layer.
Lume::CharacterController* AddWalker(engine::GameObject* object, engine::AnimationControllerAsset* controller,
                                     Lume::Grounder* probe, engine::LayerMask ground, float forwardReach);

}  // namespace bench
