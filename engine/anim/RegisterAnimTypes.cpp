/*
 * Runs the Register function of each main animation type against one registry. Some of them bring
 * helper types along, as AnimationState does with its events and HumanoidRig with RigMaterial, so
 * those have no line of their own here.
 */
#include "engine/anim/RegisterAnimTypes.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationControllerAsset.h"
#include "engine/anim/AnimationParameter.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/AnimationTransition.h"
#include "engine/anim/Face.h"
#include "engine/anim/HumanBone.h"
#include "engine/anim/HumanoidRig.h"
#include "engine/anim/StateBehaviour.h"

namespace engine {

void RegisterAnimTypes(Registry& registry) {
    HumanBoneBinding::Register(registry);
    AnimationClip::Register(registry);
    AnimationParameter::Register(registry);
    AnimationTransition::Register(registry);
    AnimationState::Register(registry);
    // Registers the abstract base that game behaviours name as theirs and that reading a state's
    // behaviours looks up.
    StateBehaviour::Register(registry);
    AnimationControllerAsset::Register(registry);
    AnimationController::Register(registry);
    HumanoidRig::Register(registry);
    Face::Register(registry);
}

}  // namespace engine
