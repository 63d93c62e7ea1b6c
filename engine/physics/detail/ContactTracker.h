// Follows which shape pairs touch and turns the changes into the enter and exit events of each step.
// The dispatcher hands over every pair the narrow phase has just tested; a pair of two sleeping or static
// objects is not tested and keeps its contacts, so resting scenes cost nothing here. The pair cache
// reports every pair it drops, whose contacts end.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCallback.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "engine/physics/StepEvents.h"
#include "engine/physics/detail/BodyTable.h"

namespace engine::physics::detail {

class ContactTracker : public btOverlappingPairCallback {
  public:
    /// bodies is only read while stepping.
    explicit ContactTracker(const BodyTable& bodies);

    /// After the narrow phase has tested the pair.
    void Refresh(btBroadphasePair& pair);
    /// Replaces the events with the changes since the last call. A contact that ended and began again in
    /// between (its body left the world and came back, or its pair was filtered afresh) did not change.
    void Publish(StepEvents& events);

    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) override;
    void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                btDispatcher* dispatcher) override;
    /// The pair cache drops such pairs one by one through removeOverlappingPair.
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

  private:
    struct Contact {
        bool trigger = false;
        ContactPair pair;
        uint64_t order = 0;  // trigger flag and both slots: decides nearly every comparison at once
    };
    static bool Before(const Contact& x, const Contact& y);
    static uint64_t PairKey(const btBroadphaseProxy& proxy0, const btBroadphaseProxy& proxy1);
    void Collect(const btPersistentManifold& manifold);

    const BodyTable& bodies_;
    std::unordered_map<uint64_t, std::vector<Contact>> touching_;  // by broad-phase pair, each sorted
    std::vector<Contact> entered_;
    std::vector<Contact> exited_;
    std::vector<Contact> found_;  // scratch of Refresh
    btManifoldArray manifolds_;   // scratch of Refresh
};

}  // namespace engine::physics::detail
