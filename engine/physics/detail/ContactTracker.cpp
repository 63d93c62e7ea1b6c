/*
 * Compares the contacts of a tested pair with those remembered for it and logs the differences as
 * entered or exited. Dropped pairs log their remembered contacts as exited. Publishing cancels
 * opposite entries and turns the remainder into events. The comparisons rely on one shared
 * ordering, so lists must be sorted by it before they are subtracted.
 */
#include "engine/physics/detail/ContactTracker.h"

#include <algorithm>
#include <iterator>
#include <tuple>

#include "engine/physics/detail/ObjectTags.h"

namespace engine::physics::detail {
namespace {

/// Metres: a manifold point counts as contact when its shapes are at most this far apart. Manifolds also
/// keep points of shapes that are near but apart (up to the library's contact breaking threshold, 2 cm);
/// those do not count. Resting contacts settle within a hair of zero on either side, hence not 0.
constexpr float kContactDistance = 0.001f;

auto Key(const ShapeRef& ref) {
    return std::tie(ref.body, ref.shape);
}

}  // namespace

ContactTracker::ContactTracker(const BodyTable& bodies) : bodies_(bodies) {}

// Contacts with the same trigger flag and slots are told apart by full handles and shape indices,
// so two bodies that used one slot in turn remain different contacts.
bool ContactTracker::Before(const Contact& x, const Contact& y) {
    if (x.order != y.order) return x.order < y.order;
    return std::tuple(Key(x.pair.a), Key(x.pair.b)) < std::tuple(Key(y.pair.a), Key(y.pair.b));
}

uint64_t ContactTracker::PairKey(const btBroadphaseProxy& proxy0, const btBroadphaseProxy& proxy1) {
    // Proxy ids are never reused within a broad phase.
    const uint32_t id0 = uint32_t(proxy0.m_uniqueId), id1 = uint32_t(proxy1.m_uniqueId);
    // The smaller id goes into the high half, so proxies 9 and 4 give the same key in either
    // order.
    return uint64_t(std::min(id0, id1)) << 32 | std::max(id0, id1);
}

void ContactTracker::Refresh(btBroadphasePair& pair) {
    found_.clear();
    // The algorithm appends its manifolds to the array, so those of the previous pair must go
    // first.
    manifolds_.resize(0);
    if (pair.m_algorithm) pair.m_algorithm->getAllContactManifolds(manifolds_);
    for (int i = 0; i < manifolds_.size(); ++i) Collect(*manifolds_[i]);
    std::sort(found_.begin(), found_.end(), Before);
    // Two boxes resting on each other may yield four points that name the same shapes; sorting has
    // put them side by side, and one contact remains. Equality means that neither comes before the
    // other.
    found_.erase(
        std::unique(found_.begin(), found_.end(),
                    [](const Contact& x, const Contact& y) { return !Before(x, y) && !Before(y, x); }),
        found_.end());

    const uint64_t key = PairKey(*pair.m_pProxy0, *pair.m_pProxy1);
    const auto known = touching_.find(key);
    // A pair without contacts gets no entry, so the map holds touching pairs alone.
    if (known == touching_.end()) {
        entered_.insert(entered_.end(), found_.begin(), found_.end());
        if (!found_.empty()) touching_.emplace(key, found_);
        return;
    }
    std::vector<Contact>& before = known->second;
    // If A and B touched before and B and C do now, C is logged as entered and A as exited, while
    // B causes nothing.
    std::set_difference(found_.begin(), found_.end(), before.begin(), before.end(),
                        std::back_inserter(entered_), Before);
    std::set_difference(before.begin(), before.end(), found_.begin(), found_.end(),
                        std::back_inserter(exited_), Before);
    if (found_.empty()) {
        touching_.erase(known);
    } else {
        before = found_;
    }
}

// Turns the manifold's close points into contacts, one per point, with repeats left for Refresh to
// remove. Both objects' bodies must still be in their slots, as they are dereferenced unchecked.
void ContactTracker::Collect(const btPersistentManifold& manifold) {
    const btCollisionObject& object0 = *manifold.getBody0();
    const btCollisionObject& object1 = *manifold.getBody1();
    const Body& body0 = *bodies_.AtSlot(SlotOf(object0));
    const Body& body1 = *bodies_.AtSlot(SlotOf(object1));
    const bool trigger0 = RoleOf(object0) == ObjectRole::Trigger;
    const bool trigger1 = RoleOf(object1) == ObjectRole::Trigger;
    for (int p = 0; p < manifold.getNumContacts(); ++p) {
        const btManifoldPoint& point = manifold.getContactPoint(p);
        if (point.getDistance() > kContactDistance) continue;
        Contact contact{trigger0 || trigger1,
                        {body0.RefFor(object0, point.m_index0), body1.RefFor(object1, point.m_index1)}};
        const bool lower = Key(contact.pair.a) < Key(contact.pair.b);
        // The manifold may list its objects in either order, so the contact gets a fixed one: the
        // trigger comes first, and between two triggers or two solids the lower key does. A solid
        // at 0 and a trigger at 1 are therefore swapped.
        const bool keep = contact.trigger ? trigger0 && (!trigger1 || lower) : lower;
        if (!keep) std::swap(contact.pair.a, contact.pair.b);
        // Computed after the swap, since it packs the final order: solids in slots 3 and 7 give 3
        // in the high half and 7 in the low one. The flag is the top bit, so triggers sort last,
        // and slot indices must stay below 2^31 to leave it alone.
        contact.order = uint64_t(contact.trigger) << 63 | uint64_t(contact.pair.a.body.index) << 32 |
                        contact.pair.b.body.index;
        found_.push_back(contact);
    }
}

void ContactTracker::Publish(StepEvents& events) {
    std::sort(entered_.begin(), entered_.end(), Before);
    std::sort(exited_.begin(), exited_.end(), Before);
    std::vector<Contact> enters, exits;
    // Repeats are counted: a contact that entered twice and exited once since the last call leaves
    // one enter and no exit.
    std::set_difference(entered_.begin(), entered_.end(), exited_.begin(), exited_.end(),
                        std::back_inserter(enters), Before);
    std::set_difference(exited_.begin(), exited_.end(), entered_.begin(), entered_.end(),
                        std::back_inserter(exits), Before);
    entered_.clear();
    exited_.clear();

    events = {};
    for (const Contact& c : enters)
        (c.trigger ? events.triggerEnter : events.collisionEnter).push_back(c.pair);
    for (const Contact& c : exits) (c.trigger ? events.triggerExit : events.collisionExit).push_back(c.pair);
}

// Overlapping bounds are not yet a contact; that is found once the narrow phase has tested the
// pair.
btBroadphasePair* ContactTracker::addOverlappingPair(btBroadphaseProxy*, btBroadphaseProxy*) {
    return nullptr;
}

// The remembered contacts are moved to the exits because no later Refresh will see this pair. A
// pair that never touched has no entry and ends silently.
void* ContactTracker::removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                            btDispatcher*) {
    const auto known = touching_.find(PairKey(*proxy0, *proxy1));
    if (known != touching_.end()) {
        exited_.insert(exited_.end(), known->second.begin(), known->second.end());
        touching_.erase(known);
    }
    return nullptr;
}

void ContactTracker::removeOverlappingPairsContainingProxy(btBroadphaseProxy*, btDispatcher*) {}

}  // namespace engine::physics::detail
