/*
 * Declares the one call that adds the vehicle components to a registry.
 */
#pragma once

namespace engine {

class Registry;

void RegisterVehicleTypes(Registry& registry);

}  // namespace engine
