/*
 * Fills one registry with the engine's types by passing it to each module's own register function
 * in turn, core first, and does nothing when the registry has been filled before.
 */
#include "engine/RegisterEngineTypes.h"

#include "engine/anim/RegisterAnimTypes.h"
#include "engine/audio/RegisterAudioTypes.h"
#include "engine/camera/RegisterCameraTypes.h"
#include "engine/core/RegisterCoreTypes.h"
#include "engine/core/Registry.h"
#include "engine/effects/RegisterEffectsTypes.h"
#include "engine/graphics/RegisterGraphicsTypes.h"
#include "engine/ik/RegisterIkTypes.h"
#include "engine/nav/RegisterNavTypes.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/timeline/RegisterTimelineTypes.h"
#include "engine/tween/RegisterTweenTypes.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/vehicle/RegisterVehicleTypes.h"

namespace engine {

void RegisterEngineTypes(Registry& registry) {
    // "GameObject" stands for the whole set: once a type of that name is found, no module is
    // registered, so registering one beforehand would leave out all the rest.
    if (registry.Find("GameObject")) return;
    RegisterCoreTypes(registry);
    RegisterPhysicsTypes(registry);
    RegisterAudioTypes(registry);
    RegisterVehicleTypes(registry);
    RegisterAnimTypes(registry);
    RegisterCameraTypes(registry);
    RegisterIkTypes(registry);
    RegisterNavTypes(registry);
    RegisterUiTypes(registry);
    RegisterTweenTypes(registry);
    RegisterTimelineTypes(registry);
    RegisterGraphicsTypes(registry);
    RegisterEffectsTypes(registry);
}

}  // namespace engine
