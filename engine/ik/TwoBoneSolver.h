// The analytic solve of a limb of two bones (upper arm and forearm, thigh and shin): the root stays,
// the end reaches for a point as far as the limb's length allows, and the middle joint bends in the
// plane through the root, the point and a bend direction.
#pragma once

#include "engine/ik/WorldFrame.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform;

struct TwoBoneChain {
    Transform* upper = nullptr;  ///< turns at the root (shoulder, hip)
    Transform* lower = nullptr;  ///< turns at the middle joint (elbow, knee)
    Transform* end = nullptr;    ///< reaches the goal (hand, foot)

    bool Valid() const { return upper && lower && end; }
};

/// The world frames of a chain's bones, read once from the upper bone's parent down.
struct TwoBonePose {
    WorldFrame parent;
    WorldFrame upper;
    WorldFrame lower;
    WorldFrame end;

    static TwoBonePose Of(const TwoBoneChain& chain);
};

/// Turns upper and lower so that end sits at goal, or as near as the chain reaches, and updates `pose`
/// to match. `bend` is a world direction from the root the middle joint should point toward; a zero
/// `bend`, or one along the line to the goal, keeps the plane the joint bends in now.
void SolveTwoBone(const TwoBoneChain& chain, TwoBonePose& pose, Vector3 goal, Vector3 bend);

}  // namespace engine
