/*
 * Registers the vehicle components, Vehicle ahead of Car, which names it as its base.
 */
#include "engine/vehicle/RegisterVehicleTypes.h"

#include "engine/vehicle/Car.h"
#include "engine/vehicle/EngineSound.h"
#include "engine/vehicle/Vehicle.h"

namespace engine {

void RegisterVehicleTypes(Registry& registry) {
    Vehicle::Register(registry);
    Car::Register(registry);
    EngineSound::Register(registry);
}

}  // namespace engine
