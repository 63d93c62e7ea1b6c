/*
 * Declares the one call that registers the navigation types.
 */
#pragma once

namespace engine {

class Registry;

void RegisterNavTypes(Registry& registry);

}  // namespace engine
