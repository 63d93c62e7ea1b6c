// Mixes the clips an animation controller plays into one pose of its bones: each clip adds its pose with
// a weight, a bone that a clip does not key adds its rest pose in its place, and the weighted mean is
// written to the bone transforms. Only the channels some clip of the controller keys are written.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class AnimationControllerAsset;
class Transform;
struct ClipUse;
struct PoseTarget;

class PoseMixer {
  public:
    using Finder = std::function<Transform*(const PoseTarget&)>;

    /// Finds the transform of each of the asset's pose targets. A transform seen by an earlier Bind keeps
    /// the rest pose it had then; others take their local pose now as their rest.
    void Bind(const AnimationControllerAsset& asset, const Finder& find);

    void Begin();
    /// Adds the clip's pose at `time` seconds into it.
    void Add(const ClipUse& use, float time, float weight);
    /// Adds the rest pose (a state without a clip).
    void AddRest(float weight) { total_ += weight; }
    /// Writes the mean of what was added since Begin; nothing when no weight was added.
    void Apply();

  private:
    struct Slot {
        Ref<Transform> transform;
        bool rotation = false, position = false, scale = false;
        Quaternion restRotation;
        Vector3 restPosition, restScale;
        // Sums since Begin, and the weight each has had.
        Quaternion rotationSum;
        Vector3 positionSum, scaleSum;
        float rotationWeight = 0, positionWeight = 0, scaleWeight = 0;
    };

    std::vector<Slot> slots_;
    float total_ = 0;
};

}  // namespace engine
