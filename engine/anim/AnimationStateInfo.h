// What a controller reports about a playing state: which one, how far into it, and how it plays.
#pragma once

#include <string_view>

namespace engine {

struct AnimationStateInfo {
    std::string_view name;     ///< empty when no state plays
    float normalizedTime = 0;  ///< passes included: 2.25 is a quarter into the third pass of a loop
    float length = 0;          ///< seconds at speed 1
    float speed = 1;           ///< the state's speed times its speed parameter
    bool loop = false;

    bool IsName(std::string_view state) const { return !name.empty() && name == state; }
};

}  // namespace engine
