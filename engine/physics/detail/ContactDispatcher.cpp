/*
 * Runs the library's narrow phase on a pair and then lets the tracker read the resulting
 * manifolds.
 */
#include "engine/physics/detail/ContactDispatcher.h"

namespace engine::physics::detail {

ContactDispatcher::ContactDispatcher(btCollisionConfiguration& configuration, ContactTracker& tracker)
    : btCollisionDispatcher(&configuration), tracker_(tracker) {
    // The callback is static and has no this; it reaches the tracker through the dispatcher
    // argument, which is the object installing it here.
    setNearCallback(NearCallback);
}

void ContactDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                     const btDispatcherInfo& info) {
    // Has to come first: it creates the pair's algorithm and updates the contact points that
    // Refresh collects.
    defaultNearCallback(pair, dispatcher, info);
    // The default callback tests exactly the pairs that need it; the others kept their manifolds.
    const auto* object0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* object1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (dispatcher.needsCollision(object0, object1))
        static_cast<ContactDispatcher&>(dispatcher).tracker_.Refresh(pair);
}

}  // namespace engine::physics::detail
