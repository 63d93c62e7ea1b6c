#include "engine/RegisterEngineTypes.h"

#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/RegisterCoreTypes.h"
#include "engine/core/Registry.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/ui/TextField.h"
#include "engine/vehicle/Car.h"

namespace engine {

void RegisterEngineTypes(Registry& registry) {
    if (registry.Find("GameObject")) return;
    RegisterCoreTypes(registry);
    RegisterPhysicsTypes(registry);
    AudioSource::Register(registry);
    Car::Register(registry);
    AnimationController::Register(registry);
    TextField::Register(registry);
}

}  // namespace engine
