/*
 * Gives each Object a table slot from construction to destruction and turns handles back into
 * pointers. Destroy and DestroyImmediate ignore null and pass the request to the current world's
 * Lifecycle.
 */
#include "engine/core/Object.h"

#include <typeindex>
#include <vector>

#include "engine/core/Lifecycle.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Slot 0 is never used, so a zero handle is always unset. Freed slots are reused with a new generation.
struct ObjectTable {
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots{Slot{}};
    std::vector<uint32_t> free;

    ObjectHandle Add(Object* object) {
        uint32_t index;
        if (!free.empty()) {
            index = free.back();
            free.pop_back();
        } else {
            index = static_cast<uint32_t>(slots.size());
            slots.push_back({});
        }
        slots[index].object = object;
        return {index, slots[index].generation};
    }

    void Remove(ObjectHandle h) {
        Slot& slot = slots[h.index];
        slot.object = nullptr;
        // Handle {5, 1} stops matching once slot 5 moves to generation 2. A counter that wraps
        // skips 0, which is reserved for unset handles.
        if (++slot.generation == 0) slot.generation = 1;
        free.push_back(h.index);
    }

    Object* Get(ObjectHandle h) const {
        if (h.index == 0 || h.index >= slots.size()) return nullptr;
        const Slot& slot = slots[h.index];
        return slot.generation == h.generation ? slot.object : nullptr;
    }
};

ObjectTable& Table() {
    static ObjectTable table;
    return table;
}

}  // namespace

Object::Object() : handle_(Table().Add(this)) {}

// Runs after the derived destructors, so the handle still resolves while they execute.
Object::~Object() { Table().Remove(handle_); }

const TypeInfo* Object::Type() const {
    // typeid sees the dynamic type, so a first call from a base constructor could cache the base's
    // type. A failed lookup is not cached and is repeated next time.
    if (!type_) type_ = Registry::Global().Find(std::type_index(typeid(*this)));
    return type_;
}

Object* Object::Resolve(ObjectHandle handle) { return Table().Get(handle); }

void Object::Destroy(Object* object) {
    if (object) World::Current().GetLifecycle().Destroy(object);
}

void Object::DestroyImmediate(Object* object) {
    if (object) World::Current().GetLifecycle().DestroyImmediate(object);
}

}  // namespace engine
