// Static bodies waiting to enter the broad phase, entered together before anything reads it: a step, a
// query, a wheel's ray. Entered one at a time in the order a scene makes them, neighbours follow each
// other and the broad phase's tree grows into long chains that every later insertion, query and removal
// walks, so that loading grows with the square of the scene. A batch enters in bit-reversed order
// instead: its first entries spread over the whole batch, and the tree stays shallow.
#pragma once

#include <cstddef>
#include <vector>

namespace engine::physics::detail {

class Body;

class BroadphaseBatch {
  public:
    static constexpr size_t kNone = size_t(-1);

    BroadphaseBatch() = default;
    BroadphaseBatch(const BroadphaseBatch&) = delete;
    BroadphaseBatch& operator=(const BroadphaseBatch&) = delete;

    void Add(Body& body);
    /// False when the body was not waiting.
    bool Remove(Body& body);
    /// Enters every waiting body.
    void Enter();

  private:
    std::vector<Body*> waiting_;  // a body removed while waiting leaves a hole
};

}  // namespace engine::physics::detail
