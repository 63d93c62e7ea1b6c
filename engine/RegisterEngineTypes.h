#pragma once

namespace engine {

class Registry;

/// Registers every engine type, module by module. Idempotent.
void RegisterEngineTypes(Registry& registry);

}  // namespace engine
