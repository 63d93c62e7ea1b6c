/*
 * Keeps bodies in numbered slots and resolves handles by index and generation. Creating fills a
 * freed slot or appends one; destroying empties the slot and moves its generation on.
 */
#include "engine/physics/detail/BodyTable.h"

namespace engine::physics::detail {

Body& BodyTable::Create(const BodyDef& def, btDiscreteDynamicsWorld& world, BroadphaseBatch& batch,
                        float dampingStep) {
    uint32_t index = uint32_t(slots_.size());
    if (free_.empty()) {
        slots_.emplace_back();
    } else {
        index = free_.back();
        free_.pop_back();
    }
    Slot& slot = slots_[index];
    slot.body = std::make_unique<Body>(BodyId{index, slot.generation}, def, world, batch, dampingStep);
    return *slot.body;
}

void BodyTable::Destroy(BodyId id) {
    // A second Destroy with the same handle ends here, so a slot cannot land on the free list
    // twice and be given to two bodies.
    if (!Find(id)) return;
    Slot& slot = slots_[id.index];
    slot.body.reset();
    slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;  // 0 is the null handle's
    free_.push_back(id.index);
}

Body* BodyTable::Find(BodyId id) const {
    if (id.IsNull() || id.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.index];
    return slot.generation == id.generation ? slot.body.get() : nullptr;
}

}  // namespace engine::physics::detail
