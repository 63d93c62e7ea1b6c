// Hands the trigger contacts of a physics step to the behaviours of both objects of each pair, in the
// order PhysicsSystem.h describes.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/StepEvents.h"

namespace engine {
class Collider;
}

namespace engine::physics::detail {

class TriggerDispatch {
  public:
    void Dispatch(const StepEvents& events);

  private:
    using Pair = std::pair<uint64_t, uint64_t>;  // the colliders' keys, the trigger's first
    static void Call(uint64_t self, uint64_t other, bool enter);
    /// Drops the pairs found in both lists: they stopped and started touching again within the step.
    void Cancel();

    std::vector<Pair> exits_;
    std::vector<Pair> enters_;
};

}  // namespace engine::physics::detail
