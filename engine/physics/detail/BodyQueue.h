// Bodies waiting for the next physics step, each at most once. A body released while queued leaves a
// hole; walked after Sort, the queue follows the order the bodies were created in, as the step must.
#pragma once

#include <cstddef>
#include <vector>

namespace engine::physics::detail {

class SceneBody;

class BodyQueue {
  public:
    /// `place` is the member of each body that holds its index in this queue.
    using Place = size_t SceneBody::*;
    static constexpr size_t kNone = size_t(-1);

    explicit BodyQueue(Place place) : place_(place) {}
    BodyQueue(const BodyQueue&) = delete;
    BodyQueue& operator=(const BodyQueue&) = delete;

    /// False when the body was queued already.
    bool Add(SceneBody& body);
    void Remove(SceneBody& body);
    /// In creation order (by the bodies' slots), without holes. Bodies added after it come last.
    void Sort();
    size_t Size() const { return bodies_.size(); }
    /// The body at i, no longer queued (its place becomes a hole; adding it again appends it), or null
    /// for a hole.
    SceneBody* TakeAt(size_t i);
    /// Empties the queue and returns what it held.
    std::vector<SceneBody*> Take();

  private:
    Place place_;
    std::vector<SceneBody*> bodies_;
};

}  // namespace engine::physics::detail
