// A parameter of an animation controller as its asset declares it: the values game code sets (speeds,
// ground contact, one-shot triggers) and transitions test.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Registry;

enum class AnimationParameterType { Float, Int, Bool, Trigger };

std::string_view AnimationParameterTypeName(AnimationParameterType type);

struct AnimationParameter {
    static void Register(Registry& registry);

    std::string name;
    AnimationParameterType type = AnimationParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;  ///< also whether a trigger starts set
};

}  // namespace engine
