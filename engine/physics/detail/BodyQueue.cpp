/*
 * Keeps a list of bodies in which a body stores its own index, through the member place_ points
 * to, so joining and leaving need no search.
 */
#include "engine/physics/detail/BodyQueue.h"

#include <algorithm>
#include <utility>

#include "engine/physics/detail/SceneBody.h"

namespace engine::physics::detail {

bool BodyQueue::Add(SceneBody& body) {
    if (body.*place_ != kNone) return false;
    body.*place_ = bodies_.size();
    bodies_.push_back(&body);
    return true;
}

// Leaves a null hole, so the other stored indices stay right.
void BodyQueue::Remove(SceneBody& body) {
    if (body.*place_ == kNone) return;
    bodies_[body.*place_] = nullptr;
    body.*place_ = kNone;
}

void BodyQueue::Sort() {
    std::erase(bodies_, nullptr);
    std::sort(bodies_.begin(), bodies_.end(),
              [](const SceneBody* a, const SceneBody* b) { return a->Slot() < b->Slot(); });
    // Closing holes and sorting moved the bodies, so their indices are written anew.
    for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->*place_ = i;
}

// Null when the body at i has been removed.
SceneBody* BodyQueue::TakeAt(size_t i) {
    SceneBody* body = bodies_[i];
    if (body) Remove(*body);
    return body;
}

std::vector<SceneBody*> BodyQueue::Take() {
    std::erase(bodies_, nullptr);
    for (SceneBody* body : bodies_) body->*place_ = kNone;
    return std::exchange(bodies_, {});
}

}  // namespace engine::physics::detail
