#pragma once

namespace engine {

class Registry;

/// Registers the object model's own types: GameObject, Component, Behaviour, Transform, Asset.
void RegisterCoreTypes(Registry& registry);

}  // namespace engine
