// A transition between two states of an animation controller: the conditions on parameters that must all
// hold, an optional exit time, and how long the cross-fade to the next state lasts.
#pragma once

#include <string>
#include <vector>

namespace engine {

class Registry;

/// If/IfNot test a bool or a trigger (If only); Greater/Less a float or an int; Equals/NotEqual an int.
enum class AnimationConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimationCondition {
    std::string parameter;
    AnimationConditionMode mode = AnimationConditionMode::If;
    float threshold = 0;

    int parameterIndex = -1;  ///< resolved when the asset loads; -1 when the condition cannot hold
};

struct AnimationTransition {
    static void Register(Registry& registry);

    std::string to;  ///< the destination state's name
    std::vector<AnimationCondition> conditions;
    bool hasExitTime = false;
    /// Normalised time of the source state. Below 1 on a looping state it is reached once per pass.
    float exitTime = 1;
    float duration = 0.25f;  ///< seconds when fixedDuration, else a fraction of the source's length
    bool fixedDuration = true;
    float offset = 0;                  ///< normalised time at which the destination starts
    bool canTransitionToSelf = false;  ///< for transitions from any state: may restart the current one

    int target = -1;      ///< resolved destination state
    bool usable = false;  ///< the destination and every condition resolved
};

}  // namespace engine
