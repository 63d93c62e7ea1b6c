/*
 * Turns a step's trigger contacts into OnTriggerExit and OnTriggerEnter calls. Dispatch copies the
 * keys of the pairs, lets Cancel drop those found in both lists, then calls the exits before the
 * enters, each pair both ways round. Receivers and the other collider are held as handles and keys
 * and looked up again before each callback, because an earlier one may have destroyed them.
 */
#include "engine/physics/detail/TriggerDispatch.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/ObjectKey.h"

namespace engine::physics::detail {
namespace {

Collider* ColliderOf(uint64_t key) {
    return dynamic_cast<Collider*>(ObjectOf(key));
}

std::pair<uint64_t, uint64_t> Unordered(std::pair<uint64_t, uint64_t> pair) {
    return std::minmax(pair.first, pair.second);
}

void AppendBehaviours(const GameObject& object, std::vector<ObjectHandle>& out) {
    for (const auto& component : object.Components()) {
        if (dynamic_cast<const Behaviour*>(component.get())) out.push_back(component->Handle());
    }
}

}  // namespace

void TriggerDispatch::Dispatch(const StepEvents& events) {
    exits_.clear();
    enters_.clear();
    for (const ContactPair& p : events.triggerExit) exits_.emplace_back(p.a.shapeUserData, p.b.shapeUserData);
    for (const ContactPair& p : events.triggerEnter)
        enters_.emplace_back(p.a.shapeUserData, p.b.shapeUserData);
    Cancel();
    for (const auto& [a, b] : exits_) {
        Call(a, b, false);
        Call(b, a, false);
    }
    for (const auto& [a, b] : enters_) {
        Call(a, b, true);
        Call(b, a, true);
    }
}

void TriggerDispatch::Cancel() {
    if (exits_.empty() || enters_.empty()) return;
    auto keys = [](const std::vector<Pair>& pairs) {
        std::vector<Pair> sorted;
        for (const Pair& p : pairs) sorted.push_back(Unordered(p));
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    };
    // Both sorted copies are made before either list shrinks; otherwise the second erase would
    // miss the pairs the first removed. An exit (7, 3) and an enter (3, 7) both sort as (3, 7), so
    // both go.
    const std::vector<Pair> entered = keys(enters_), exited = keys(exits_);
    auto in = [](const std::vector<Pair>& sorted, const Pair& p) {
        return std::binary_search(sorted.begin(), sorted.end(), Unordered(p));
    };
    std::erase_if(exits_, [&](const Pair& p) { return in(entered, p); });
    std::erase_if(enters_, [&](const Pair& p) { return in(exited, p); });
}

// The receivers are gathered first: a callback may add or remove components, disable, or destroy.
void TriggerDispatch::Call(uint64_t self, uint64_t other, bool enter) {
    Collider* collider = ColliderOf(self);
    if (!collider || !ColliderOf(other)) return;
    std::vector<ObjectHandle> receivers;
    AppendBehaviours(*collider->gameObject(), receivers);
    const RigidBody* rigid = collider->AttachedRigidBody();
    // A body on the collider's own object is skipped, since its behaviours are already gathered
    // and would be called twice.
    if (rigid && rigid->gameObject() != collider->gameObject())
        AppendBehaviours(*rigid->gameObject(), receivers);
    Lifecycle& lifecycle = World::Current().GetLifecycle();
    for (const ObjectHandle handle : receivers) {
        // The cast holds because AppendBehaviours took only behaviours. A handle whose object an
        // earlier callback destroyed resolves to null and is passed over.
        auto* behaviour = static_cast<Behaviour*>(Object::Resolve(handle));
        Collider* touching = ColliderOf(other);
        if (!behaviour || !touching || !behaviour->IsActiveAndEnabled()) continue;
        if (enter) {
            lifecycle.Guard(behaviour, "OnTriggerEnter", [&] { behaviour->OnTriggerEnter(touching); });
        } else {
            lifecycle.Guard(behaviour, "OnTriggerExit", [&] { behaviour->OnTriggerExit(touching); });
        }
    }
}

}  // namespace engine::physics::detail
