// One row of the level-scene table: the gameplay scene a level is played in.
#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Registry;
}

struct SceneData {
    static void Register(engine::Registry& registry);

    int32_t Index = 0;  ///< the level number as entered; lookups use the row's position
    std::string SceneName;
};
