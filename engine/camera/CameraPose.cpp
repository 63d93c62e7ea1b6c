/*
 * Mixes two poses part by part: weight 0 gives a, 1 gives b, and 1.1 goes a tenth past b.
 */
#include "engine/camera/CameraPose.h"

#include "engine/math/Scalar.h"

namespace engine {

CameraPose BlendPoses(const CameraPose& a, const CameraPose& b, float w) {
    return {LerpUnclamped(a.position, b.position, w), SlerpUnclamped(a.rotation, b.rotation, w),
            LerpUnclamped(a.fieldOfView, b.fieldOfView, w)};
}

}  // namespace engine
