#include "engine/vehicle/RegisterVehicleTypes.h"

#include "engine/vehicle/Car.h"
#include "engine/vehicle/EngineSound.h"

namespace engine {

void RegisterVehicleTypes(Registry& registry) {
    Car::Register(registry);
    EngineSound::Register(registry);
}

}  // namespace engine
