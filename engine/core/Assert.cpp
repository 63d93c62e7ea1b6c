/*
 * Turns a failed FW_INVARIANT check into an InvariantError whose text gives place, condition and
 * message.
 */
#include "engine/core/Assert.h"

#include <fmt/format.h>

namespace engine {

void InvariantFailed(const char* condition, const char* file, int line, const std::string& message) {
    throw InvariantError(fmt::format("engine invariant broken at {}:{} ({}): {}", file, line, condition, message));
}

}  // namespace engine
