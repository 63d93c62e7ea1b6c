// The bodies of a World by slot. A slot's generation grows each time its body is destroyed, so handles
// to the old body no longer match; freed slots are reused last-freed first.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/BodyDef.h"
#include "engine/physics/BodyId.h"
#include "engine/physics/detail/Body.h"

namespace engine::physics::detail {

class BodyTable {
  public:
    Body& Create(const BodyDef& def, btDiscreteDynamicsWorld& world, BroadphaseBatch& batch, float dampingStep);
    void Destroy(BodyId id);
    /// Null for the null handle and for stale ones.
    Body* Find(BodyId id) const;

    /// Slots are what the collision objects carry (ObjectTags); a free slot holds no body.
    Body* AtSlot(int slot) const { return slots_[slot].body.get(); }
    /// In slot order.
    template <class F>
    void ForEach(F&& f) const {
        for (const Slot& slot : slots_) {
            if (slot.body) f(*slot.body);
        }
    }

  private:
    struct Slot {
        uint32_t generation = 1;
        std::unique_ptr<Body> body;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

}  // namespace engine::physics::detail
