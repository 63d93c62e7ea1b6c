#pragma once

namespace game {

/// Registers every engine and game type in the process-wide registry. Idempotent; call once at start.
void RegisterAllTypes();

}  // namespace game
