#pragma once

namespace engine {

class Registry;

/// Registers the UI's component, asset, record and enumeration types.
void RegisterUiTypes(Registry& registry);

}  // namespace engine
