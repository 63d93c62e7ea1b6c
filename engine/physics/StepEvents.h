#pragma once

#include <vector>

#include "engine/physics/BodyId.h"
#include "engine/physics/ShapeRef.h"

namespace engine::physics {

/// Two shapes of different bodies in contact. In trigger events `a` is a trigger (the lower of the two
/// when both are); in collision events `a` is the lower. Lower means: by body handle, then shape index.
struct ContactPair {
    ShapeRef a;
    ShapeRef b;

    friend constexpr bool operator==(const ContactPair&, const ContactPair&) = default;
};

/// What the last World::Step changed: the contact lists, each sorted by (a, b) as above, and the bodies
/// it moved.
/// A pair counts as in contact when the step's narrow phase found a point where the shapes touch or
/// overlap; bounding boxes alone never do. Exits report the pair as it was at its last contact.
struct StepEvents {
    std::vector<ContactPair> triggerEnter;
    std::vector<ContactPair> triggerExit;
    std::vector<ContactPair> collisionEnter;
    std::vector<ContactPair> collisionExit;
    /// The dynamic bodies the step simulated (awake at its end), in the simulation's order: those whose
    /// pose and velocity the step may have changed. Sleeping bodies are not listed.
    std::vector<BodyId> awake;
};

}  // namespace engine::physics
