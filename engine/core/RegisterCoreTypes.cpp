/*
 * Runs the static Register function of three core classes, in a fixed order, on the registry it
 * receives.
 */
#include "engine/core/RegisterCoreTypes.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

void RegisterCoreTypes(Registry& registry) {
    Behaviour::Register(registry);
    GameObject::Register(registry);
    Transform::Register(registry);
}

}  // namespace engine
