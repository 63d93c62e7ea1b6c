#pragma once

namespace engine {
class Registry;
}

namespace game {

/// Registers the vehicles and the checkpoint course, the tools, props, cut-scene clips and effect scripts,
/// and the clips' track kinds.
void RegisterVehiclesTypes(engine::Registry& registry);

}  // namespace game
