// A state of an animation controller: one motion the character plays (idle, walk, an action), the clip
// that poses its bones, how long it lasts and how fast, the root motion it gives the character, the
// events it fires on the way, the behaviours attached to it and the transitions that leave it.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimationTransition.h"
#include "engine/anim/StateBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class AnimationClip;
class Asset;
class Registry;

/// Where a state's root motion comes from: its velocity and turn rate (or its motions'), or the root
/// position keys of its clips.
enum class RootMotionSource { Velocity, Clip };

/// An operation called by name on the animated object's components when the state passes `time`. The
/// operation takes no argument or the one of these that matches its argument type (a bool reads intArg).
struct AnimationEvent {
    float time = 0;  ///< normalised time in the state, 0..1
    std::string call;
    int intArg = 0;
    float floatArg = 0;
    std::string stringArg;
    Ref<Asset> objectArg;
};

/// One motion of a blended state, placed on the blend parameters.
struct BlendMotion {
    float threshold = 0;      ///< on the blend parameter, for one-parameter blends
    Vector2 position;         ///< on (blendParameter, blendParameterY), for two-parameter blends
    Vector3 velocity;         ///< m/s in the animated object's frame
    float turnRate = 0;       ///< degrees/s about the object's up axis, positive turning right
    Ref<AnimationClip> clip;  ///< the pose it gives, sampled at the state's normalised time

    int clipIndex = -1;  ///< resolved when the asset loads
};

struct AnimationState {
    static void Register(Registry& registry);

    std::string name;
    /// Seconds at speed 1. A state that plays a clip (not blended motions) takes the clip's length.
    float length = 1;
    bool loop = false;
    float speed = 1;
    std::string speedParameter;  ///< a float parameter the speed is multiplied by, if set
    Vector3 velocity;            ///< root motion, m/s in the animated object's frame
    float turnRate = 0;          ///< root motion, degrees/s about the object's up axis
    Ref<AnimationClip> clip;     ///< the bones' pose over the state; none leaves them at rest
    RootMotionSource rootMotion = RootMotionSource::Velocity;
    /// When motions are given, the root motion blends them by these float parameters instead: by
    /// threshold along blendParameter alone, or by position on both when blendParameterY is set.
    std::string blendParameter;
    std::string blendParameterY;
    std::vector<BlendMotion> motions;
    std::vector<AnimationEvent> events;
    StateBehaviourList behaviours;
    std::vector<AnimationTransition> transitions;

    // Resolved when the asset loads; -1 for none.
    int speedParameterIndex = -1;
    int clipIndex = -1;
    int blendIndex = -1;
    int blendIndexY = -1;
};

}  // namespace engine
