#include "engine/vehicle/Car.h"

#include "engine/core/Reflect.h"

namespace engine {

void Car::Register(Registry& r) {
    r.Component<Car>("Car")
        .Field("playerControl", &Car::playerControl)
        .Field("engineOn", &Car::engineOn, kRuntime)
        .Op("SetPlayerControl", &Car::SetPlayerControl)
        .Op("StartEngine", &Car::StartEngine)
        .Op("StopEngine", &Car::StopEngine)
        .Op("ToggleEngine", &Car::ToggleEngine);
}

}  // namespace engine
