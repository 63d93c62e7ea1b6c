#pragma once

namespace engine {

class Registry;

/// Registers the animation module's components, assets, records and enumerations.
void RegisterAnimTypes(Registry& registry);

}  // namespace engine
