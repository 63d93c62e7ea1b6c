#pragma once

#include <compare>
#include <cstdint>

namespace engine::physics {

/// A handle to a body of a physics World. It carries its slot's generation, so a handle kept after its
/// body was destroyed reads as stale (World::IsValid is false) even once the slot holds a new body.
struct BodyId {
    uint32_t index = 0;
    uint32_t generation = 0;  ///< 0 only for the null handle

    constexpr bool IsNull() const { return generation == 0; }
    friend constexpr auto operator<=>(const BodyId&, const BodyId&) = default;
};

}  // namespace engine::physics
