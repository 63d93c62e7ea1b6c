/*
 * Passes one registry to both effect components, so each adds its own type and fields.
 */
#include "engine/effects/RegisterEffectsTypes.h"

#include "engine/effects/Blaster.h"
#include "engine/effects/BlasterProjectile.h"

namespace engine {

void RegisterEffectsTypes(Registry& registry) {
    Blaster::Register(registry);
    BlasterProjectile::Register(registry);
}

}  // namespace engine
