#pragma once

namespace engine {

class Registry;

/// Registers the 3D view's types: primitive shapes, textures, fonts, materials, renderers and lights.
void RegisterGraphicsTypes(Registry& registry);

}  // namespace engine
