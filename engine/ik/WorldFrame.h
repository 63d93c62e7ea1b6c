// A bone's world position, rotation and scale, worked out once and carried down a chain: a solve reads
// a limb's bones from its parent's frame instead of walking up to the root for every position it needs,
// and writes back local rotations.
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform;

struct WorldFrame {
    Vector3 position;
    Quaternion rotation = Quaternion::Identity();
    Vector3 scale = Vector3::One();

    /// The frame of `transform` in the world (the identity for none), in one walk to the root.
    static WorldFrame Of(const Transform* transform);

    /// The frame of a child with the given local pose, as Transform composes it.
    WorldFrame Child(Vector3 localPosition, Quaternion localRotation, Vector3 localScale) const {
        return {position + rotation * Scale(scale, localPosition), rotation * localRotation, Scale(scale, localScale)};
    }
    WorldFrame Child(const Transform& child) const;
    /// The local rotation a child of this frame needs to face `world` (not normalised: setting it on a
    /// transform does that).
    Quaternion LocalRotationFor(Quaternion world) const { return Inverse(rotation) * world; }
};

}  // namespace engine
