#pragma once

namespace engine {

class Registry;

/// Registers the camera module's components, assets, records and enumerations.
void RegisterCameraTypes(Registry& registry);

}  // namespace engine
