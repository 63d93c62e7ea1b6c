// Exact change detection for the values the physics system copies from components: two values are the
// same when they hold the same bits, so a NaN written to a field counts as unchanged at the next step
// (and is reported once), and the comparison costs one integer compare per float.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace engine::physics::detail {

/// For floats and aggregates of floats only (they have no padding bytes).
template <class T>
bool SameBits(const T& a, const T& b) {
    static_assert(sizeof(T) % sizeof(float) == 0 && alignof(T) == alignof(float));
    using Words = std::array<uint32_t, sizeof(T) / sizeof(float)>;
    return std::bit_cast<Words>(a) == std::bit_cast<Words>(b);
}

}  // namespace engine::physics::detail
