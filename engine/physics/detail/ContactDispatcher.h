// The collision dispatcher of a World: the physics library's own, whose near callback also tells the
// contact tracker about each pair the narrow phase has just tested.
#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

#include "engine/physics/detail/ContactTracker.h"

namespace engine::physics::detail {

class ContactDispatcher : public btCollisionDispatcher {
  public:
    ContactDispatcher(btCollisionConfiguration& configuration, ContactTracker& tracker);

  private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);

    ContactTracker& tracker_;
};

}  // namespace engine::physics::detail
