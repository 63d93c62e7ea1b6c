#pragma once

#include <vector>

#include "engine/physics/ShapeRef.h"

namespace engine::physics {

/// Two shapes of different bodies in contact. In trigger events `a` is a trigger (the lower of the two
/// when both are); in collision events `a` is the lower. Lower means: by body handle, then shape index.
struct ContactPair {
    ShapeRef a;
    ShapeRef b;

    friend constexpr bool operator==(const ContactPair&, const ContactPair&) = default;
};

/// The contact changes found by the last World::Step, each list sorted by (a, b) as above.
/// A pair counts as in contact when the step's narrow phase found a point where the shapes touch or
/// overlap; bounding boxes alone never do. Exits report the pair as it was at its last contact.
struct StepEvents {
    std::vector<ContactPair> triggerEnter;
    std::vector<ContactPair> triggerExit;
    std::vector<ContactPair> collisionEnter;
    std::vector<ContactPair> collisionExit;
};

}  // namespace engine::physics
