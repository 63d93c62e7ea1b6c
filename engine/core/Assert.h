// Broken engine invariants. Component code that throws is logged and the run goes on; an invariant
// failure instead ends the run (exit 1), so it passes through every callback guard.
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

class InvariantError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

[[noreturn]] void InvariantFailed(const char* condition, const char* file, int line, const std::string& message);

}  // namespace engine

#define FW_INVARIANT(cond, message)                                                       \
    do {                                                                                  \
        if (!(cond)) ::engine::InvariantFailed(#cond, __FILE__, __LINE__, (message));     \
    } while (false)
