#pragma once

namespace engine {

class Registry;

/// Registers the tween component and its enumerations.
void RegisterTweenTypes(Registry& registry);

}  // namespace engine
