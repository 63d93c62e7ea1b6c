/*
 * Registers the vehicle base with hidesDriver, the one data field it declares.
 */
#include "engine/vehicle/Vehicle.h"

#include "engine/core/Reflect.h"

namespace engine {

void Vehicle::Register(Registry& r) {
    r.Component<Vehicle>("Vehicle").Field("hidesDriver", &Vehicle::hidesDriver);
}

}  // namespace engine
