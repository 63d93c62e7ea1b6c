// An object's handle packed into the user data a physics body or shape carries, so that hits and events
// lead back to their component, and to nothing once it has been destroyed.
#pragma once

#include <cstdint>

#include "engine/core/Object.h"

namespace engine::physics::detail {

inline uint64_t KeyOf(const Object& object) {
    const ObjectHandle h = object.Handle();
    return uint64_t(h.index) << 32 | h.generation;
}

/// The live object behind a key, or nullptr.
inline Object* ObjectOf(uint64_t key) {
    return Object::Resolve({uint32_t(key >> 32), uint32_t(key)});
}

}  // namespace engine::physics::detail
