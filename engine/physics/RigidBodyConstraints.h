// The axes along which a dynamic rigid body may not move and about which it may not turn (world axes),
// as combinable flags: the character motor freezes rotation and, while grounded, the vertical position.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/FieldCodec.h"

namespace engine {

class Registry;

enum class RigidBodyConstraints : uint8_t {
    None = 0,
    FreezePositionX = 1 << 0,
    FreezePositionY = 1 << 1,
    FreezePositionZ = 1 << 2,
    FreezeRotationX = 1 << 3,
    FreezeRotationY = 1 << 4,
    FreezeRotationZ = 1 << 5,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidBodyConstraints operator|(RigidBodyConstraints a, RigidBodyConstraints b) {
    return RigidBodyConstraints(uint8_t(a) | uint8_t(b));
}
constexpr RigidBodyConstraints operator&(RigidBodyConstraints a, RigidBodyConstraints b) {
    return RigidBodyConstraints(uint8_t(a) & uint8_t(b));
}
constexpr RigidBodyConstraints operator~(RigidBodyConstraints a) {
    return RigidBodyConstraints(~uint8_t(a) & uint8_t(RigidBodyConstraints::FreezeAll));
}
/// Whether every flag of `flags` is set in `set`.
constexpr bool HasAll(RigidBodyConstraints set, RigidBodyConstraints flags) {
    return (set & flags) == flags;
}

void RegisterRigidBodyConstraints(Registry& registry);

/// Scene files write a list of flag names ([FreezePositionY, FreezeRotation]); a single name reads too.
template <>
struct FieldCodec<RigidBodyConstraints> {
    static std::string TypeName() { return "RigidBodyConstraints"; }
    static Value Write(RigidBodyConstraints flags);
    static bool Read(RigidBodyConstraints& out, const Value& v, ReadContext& ctx);
};

}  // namespace engine
