/*
 * Throws the index error; count is exclusive, so a count of 3 prints the range 0..2.
 */
#include "engine/math/detail/CheckIndex.h"

#include <fmt/format.h>

#include <stdexcept>

namespace engine::detail {

void ThrowIndexOutOfRange(const char* what, int index, int count) {
    throw std::out_of_range(fmt::format("{} index {} is out of range 0..{}", what, index, count - 1));
}

}  // namespace engine::detail
