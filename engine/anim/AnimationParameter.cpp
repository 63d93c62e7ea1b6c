/*
 * Gives the four parameter types their text and describes the parameter record to the reflection
 * registry. The switch and the registered enumeration hold the same names in two separate lists,
 * so a new type has to be added to both to keep them in step.
 */
#include "engine/anim/AnimationParameter.h"

#include "engine/core/Reflect.h"

namespace engine {

std::string_view AnimationParameterTypeName(AnimationParameterType type) {
    switch (type) {
        case AnimationParameterType::Float:
            return "Float";
        case AnimationParameterType::Int:
            return "Int";
        case AnimationParameterType::Bool:
            return "Bool";
        case AnimationParameterType::Trigger:
            return "Trigger";
    }
    // Reached only by a value outside the four enumerators, such as one cast from an integer. It
    // gets the name of the type a parameter has by default.
    return "Float";
}

void AnimationParameter::Register(Registry& r) {
    r.Enum<AnimationParameterType>("AnimationParameterType")
        .Value("Float", AnimationParameterType::Float)
        .Value("Int", AnimationParameterType::Int)
        .Value("Bool", AnimationParameterType::Bool)
        .Value("Trigger", AnimationParameterType::Trigger);
    r.Record<AnimationParameter>("AnimationParameter")
        .Field("name", &AnimationParameter::name)
        .Field("type", &AnimationParameter::type)
        .Field("defaultFloat", &AnimationParameter::defaultFloat)
        .Field("defaultInt", &AnimationParameter::defaultInt)
        .Field("defaultBool", &AnimationParameter::defaultBool);
}

}  // namespace engine
